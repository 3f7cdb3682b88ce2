/*
 * Keeps a world's tweens as records in a slot pool, with a list of handles in creation order, and
 * steps them once per tick. The making calls fill in a record and hand back a builder;
 * UpdateTweens later walks the list, and Advance takes a tween through start, value, step callback
 * and Finish. Control calls reach the same records by handle or by target. Callbacks may kill the
 * tween that runs them, so its handle is looked up again afterwards, and _busy holds back the
 * reuse of freed slots until the outermost call ends.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/World.h"
#include "engine/tween/detail/TweenEvaluator.h"

#include <algorithm>
#include <cmath>

namespace crowdrig {

using detail::SequencePlayer;
using detail::TweenChannel;
using detail::TweenEvaluator;
using detail::TweenKind;
using detail::TweenRecord;

namespace {
// Slack for rounding in summed steps: with a full length of 1, a position of 0.9999995 already
// counts as the end.
constexpr double END_EPSILON = 1e-6;
}

// Gives null once the handle's tween has ended.
detail::TweenRecord* detail::EditRecord(TweenSystem& system, TweenHandle handle) {
    return system._pool.Find(handle);
}

TweenSystem::TweenSystem() = default;

TweenSystem& TweenSystem::Of(World& world) {
    if (TweenSystem* system = world.GetSystem<TweenSystem>()) {
        return *system;
    }
    return world.AddSystem<TweenSystem>();
}

// ---------------------------------------------------------------------------------------------
// Making tweens

TweenHandle TweenSystem::Create(TweenKind kind, TweenChannel channel, float duration) {
    // A tween that is later put into a sequence is listed in _active as well; the next update
    // drops it from the list once it has a parent.
    const TweenHandle handle = _pool.Acquire();
    TweenRecord& r = _pool.At(handle.index);
    r.kind = kind;
    r.channel = channel;
    // A negative duration becomes 0.
    r.duration = std::max(duration, 0.0f);
    // The first update measures from here, so the tween is not charged for time before it existed.
    r.createdAt = _now;
    if (_active.capacity() < _pool.Capacity()) {
        _active.reserve(_pool.Capacity()); // with the pool's block, not one growth at a time
    }
    _active.push_back(handle);
    return handle;
}

TweenBuilder TweenSystem::CreateOnTransform(Transform& transform, TweenKind kind, TweenChannel channel,
                                            float duration) {
    const TweenHandle handle = Create(kind, channel, duration);
    TweenRecord& r = _pool.At(handle.index);
    r.transformOwner = Handle<SceneObject>(&transform.Owner());
    // This is what the calls by target compare, and what TreeAlive asks before each step.
    r.target = TweenTarget(transform);
    return {*this, handle};
}

template <class T>
TweenBuilder TweenSystem::CreateOnProperty(std::function<T()> get, std::function<void(T)> set,
                                           float duration) {
    // Every property type runs as a Vector tween: the To overloads spread their end value over a
    // Vec4, a float or an int in x alone, a colour in all four parts.
    const TweenHandle handle = Create(TweenKind::Vector, TweenChannel::Property, duration);
    _pool.At(handle.index).property =
        detail::TweenProperty(detail::PropertyAccess<T>{std::move(get), std::move(set)});
    return {*this, handle};
}

TweenBuilder TweenSystem::Move(Transform& transform, const Vec3& to, float duration) {
    TweenBuilder b = CreateOnTransform(transform, TweenKind::Vector, TweenChannel::Position, duration);
    _pool.At(b.Handle().index).to = Vec4(to, 0);
    return b;
}

TweenBuilder TweenSystem::MoveLocal(Transform& transform, const Vec3& to, float duration) {
    TweenBuilder b = CreateOnTransform(transform, TweenKind::Vector, TweenChannel::LocalPosition, duration);
    _pool.At(b.Handle().index).to = Vec4(to, 0);
    return b;
}

TweenBuilder TweenSystem::MoveX(Transform& transform, float to, float duration) {
    TweenBuilder b = Move(transform, Vec3(to, 0, 0), duration);
    // The mask has one bit per component, x being bit 0. The zeros passed for y and z are only
    // fillers that the mask leaves out.
    _pool.At(b.Handle().index).mask = 0x1;
    return b;
}

TweenBuilder TweenSystem::MoveY(Transform& transform, float to, float duration) {
    TweenBuilder b = Move(transform, Vec3(0, to, 0), duration);
    _pool.At(b.Handle().index).mask = 0x2;
    return b;
}

TweenBuilder TweenSystem::MoveZ(Transform& transform, float to, float duration) {
    TweenBuilder b = Move(transform, Vec3(0, 0, to), duration);
    _pool.At(b.Handle().index).mask = 0x4;
    return b;
}

TweenBuilder TweenSystem::Rotate(Transform& transform, const Vec3& to, float duration, RotateMode mode) {
    // Beyond360 tweens the Euler angles as plain numbers, so going from 0 to 720 makes two full
    // turns. The other way keeps only the final orientation as a quaternion, and 720 about one
    // axis is then the same as 0.
    if (mode == RotateMode::Beyond360) {
        TweenBuilder b = CreateOnTransform(transform, TweenKind::Vector, TweenChannel::Rotation, duration);
        _pool.At(b.Handle().index).to = Vec4(to, 0);
        return b;
    }
    TweenBuilder b = CreateOnTransform(transform, TweenKind::Rotation, TweenChannel::Rotation, duration);
    _pool.At(b.Handle().index).toRotation = QuatFromEuler(to);
    return b;
}

TweenBuilder TweenSystem::RotateLocal(Transform& transform, const Vec3& to, float duration, RotateMode mode) {
    if (mode == RotateMode::Beyond360) {
        TweenBuilder b =
            CreateOnTransform(transform, TweenKind::Vector, TweenChannel::LocalRotation, duration);
        _pool.At(b.Handle().index).to = Vec4(to, 0);
        return b;
    }
    TweenBuilder b = CreateOnTransform(transform, TweenKind::Rotation, TweenChannel::LocalRotation, duration);
    _pool.At(b.Handle().index).toRotation = QuatFromEuler(to);
    return b;
}

TweenBuilder TweenSystem::Scale(Transform& transform, const Vec3& to, float duration) {
    TweenBuilder b = CreateOnTransform(transform, TweenKind::Vector, TweenChannel::LocalScale, duration);
    _pool.At(b.Handle().index).to = Vec4(to, 0);
    return b;
}

TweenBuilder TweenSystem::Scale(Transform& transform, float to, float duration) {
    return Scale(transform, Vec3(to), duration);
}

TweenBuilder TweenSystem::ScaleWorld(Transform& transform, const Vec3& to, float duration) {
    TweenBuilder b = CreateOnTransform(transform, TweenKind::Vector, TweenChannel::Scale, duration);
    _pool.At(b.Handle().index).to = Vec4(to, 0);
    return b;
}

TweenBuilder TweenSystem::PunchScale(Transform& transform, const Vec3& strength, float duration, int vibrato,
                                     float elasticity) {
    TweenBuilder b = CreateOnTransform(transform, TweenKind::Punch, TweenChannel::LocalScale, duration);
    TweenRecord& r = _pool.At(b.Handle().index);
    // For a punch this holds the size of the swing, not a scale to arrive at.
    r.to = Vec4(strength, 0);
    r.vibrato = vibrato;
    r.elasticity = elasticity;
    return b;
}

TweenBuilder TweenSystem::Path(Transform& transform, std::vector<Vec3> points, float duration,
                               const PathOptions& options) {
    TweenBuilder b = CreateOnTransform(transform, TweenKind::Path, TweenChannel::Position, duration);
    TweenRecord& r = _pool.At(b.Handle().index);
    // Only the points are stored: the path begins where the transform stands when the tween
    // starts, which is not known yet.
    r.pathPoints = std::move(points);
    r.pathClosed = options.closed;
    r.pathResolution = options.resolution;
    r.lookAhead = options.lookAhead;
    return b;
}

TweenBuilder TweenSystem::To(std::function<float()> get, std::function<void(float)> set, float to,
                             float duration) {
    TweenBuilder b = CreateOnProperty<float>(std::move(get), std::move(set), duration);
    _pool.At(b.Handle().index).to = Vec4(to, 0, 0, 0);
    return b;
}

TweenBuilder TweenSystem::To(std::function<int()> get, std::function<void(int)> set, int to, float duration) {
    TweenBuilder b = CreateOnProperty<int>(std::move(get), std::move(set), duration);
    _pool.At(b.Handle().index).to = Vec4(static_cast<float>(to), 0, 0, 0);
    return b;
}

TweenBuilder TweenSystem::To(std::function<Vec2()> get, std::function<void(Vec2)> set, const Vec2& to,
                             float duration) {
    TweenBuilder b = CreateOnProperty<Vec2>(std::move(get), std::move(set), duration);
    _pool.At(b.Handle().index).to = Vec4(to, 0, 0);
    return b;
}

TweenBuilder TweenSystem::To(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& to,
                             float duration) {
    TweenBuilder b = CreateOnProperty<Vec3>(std::move(get), std::move(set), duration);
    _pool.At(b.Handle().index).to = Vec4(to, 0);
    return b;
}

TweenBuilder TweenSystem::To(std::function<Color()> get, std::function<void(Color)> set, const Color& to,
                             float duration) {
    TweenBuilder b = CreateOnProperty<Color>(std::move(get), std::move(set), duration);
    _pool.At(b.Handle().index).to = Vec4(to.r, to.g, to.b, to.a);
    return b;
}

TweenBuilder TweenSystem::Alpha(std::function<Color()> get, std::function<void(Color)> set, float to,
                                float duration) {
    TweenBuilder b = CreateOnProperty<Color>(std::move(get), std::move(set), duration);
    TweenRecord& r = _pool.At(b.Handle().index);
    r.to = Vec4(0, 0, 0, to);
    // Bit 3 is the fourth component, where the colour overload of To puts alpha; red, green and
    // blue stay out of the tween.
    r.mask = 0x8;
    return b;
}

TweenBuilder TweenSystem::Value(float from, float to, float duration, std::function<void(float)> step) {
    // There is no getter to read a start value from, so From has to supply it.
    return To(std::function<float()>{}, std::move(step), to, duration).From(from);
}

TweenBuilder TweenSystem::Value(int from, int to, float duration, std::function<void(int)> step) {
    return To(std::function<int()>{}, std::move(step), to, duration).From(from);
}

SequenceBuilder TweenSystem::Sequence() {
    // The 0 is not the sequence's length: SequencePlayer times it by sequenceDuration and the loop
    // count.
    const TweenHandle handle = Create(TweenKind::Sequence, TweenChannel::None, 0);
    // A timeline keeps its own timing unless an ease is asked for.
    _pool.At(handle.index).ease = Ease::Linear;
    return {*this, handle};
}

// ---------------------------------------------------------------------------------------------
// The update

void TweenSystem::BeginFrame(World& world) {
    // Tweens made during this frame count their time from the frame's clock.
    _now = world.GetTime().gameTime;
}

void TweenSystem::UpdateTweens(World& world, float deltaTime) {
    _now = world.GetTime().gameTime;
    ++_busy;
    // Tweens made by callbacks during this pass wait for the next one.
    const size_t count = _active.size();
    // The list is compacted in place: i reads and kept writes at or behind it. With A, B, C where
    // B finishes and a callback of A adds D, A and C land at 0 and 1, the second loop moves D to
    // 2, and the list is cut to 3.
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        // Read by index, because a callback that makes a tween can grow the vector and move its
        // storage.
        const TweenHandle handle = _active[i];
        TweenRecord* r = _pool.Find(handle);
        // Either it was killed since the last pass, or it joined a sequence, which steps it from
        // now on.
        if (r == nullptr || r->parent != detail::NO_SLOT) {
            continue;
        }
        // Asked before the pause check, so a paused tween is also released when its target goes.
        if (!TreeAlive(handle.index)) {
            ReleaseTree(handle.index); // its target is gone: no callbacks
            continue;
        }
        if (!r->paused) {
            // A fresh tween gets only the time since it was made or played, at most one frame.
            // Made at 10.0 and first updated at clock 10.0 it steps by 0; first updated at 10.25
            // with a deltaTime of 0.1 it steps by 0.1.
            const double step = r->fresh
                                    ? std::clamp(_now - r->createdAt, 0.0, static_cast<double>(deltaTime))
                                    : static_cast<double>(deltaTime);
            // Cleared before Advance, so that a Pause and Play from a callback can set it again
            // and have it last until the next update.
            r->fresh = false;
            Advance(handle.index, step);
            // It finished or was killed during the step, so its handle is not kept.
            if (_pool.Find(handle) == nullptr) {
                continue;
            }
        }
        _active[kept++] = handle;
    }
    for (size_t i = count; i < _active.size(); ++i) {
        _active[kept++] = _active[i];
    }
    _active.resize(kept);
    EndCall();
}

void TweenSystem::Advance(uint32_t slot, double step) {
    // This reference is used across callbacks that may make or kill tweens, so it relies on
    // records staying where they are and on _busy being raised by the caller.
    TweenRecord& r = _pool.At(slot);
    const TweenHandle handle = _pool.HandleOf(slot);
    r.elapsed += step;
    // Negative while the delay runs: elapsed 0.3 with a delay of 0.5 gives -0.2, and nothing
    // happens yet.
    const double position = r.elapsed - r.delay;
    if (position < -END_EPSILON) {
        return;
    }
    if (!r.started) {
        TweenEvaluator::Startup(r);
    }
    if (!r.startCalled) {
        // Set before the call, so completing the tween from inside onStart does not run onStart a
        // second time. A rewind leaves it set, so replaying does not call it again either.
        r.startCalled = true;
        if (r.onStart) {
            r.onStart();
            if (_pool.Find(handle) == nullptr) {
                return;
            }
        }
    }
    // Covers all loops. For an endless tween it is infinite, so done stays false and the tween
    // runs until it is killed or completed.
    const double full = SequencePlayer::FullDuration(r);
    const bool done = position >= full - END_EPSILON;
    // The last step lands on the end itself: with a full length of 1, a position of 1.016 is
    // applied as 1. A position a hair below 0, let through by the slack above, is applied as 0.
    const double at = done ? full : std::max(position, 0.0);
    if (r.kind == TweenKind::Sequence) {
        // False means that a callback inside the sequence ended the sequence, so its record must
        // not be used further.
        if (!_player.PlayTo(slot, at, handle)) {
            return;
        }
    } else {
        TweenEvaluator::ApplyAt(r, at);
    }
    if (r.onUpdate) {
        r.onUpdate();
        if (_pool.Find(handle) == nullptr) {
            return;
        }
    }
    if (done) {
        Finish(slot);
    }
}

void TweenSystem::Finish(uint32_t slot) {
    TweenRecord& r = _pool.At(slot);
    const TweenHandle handle = _pool.HandleOf(slot);
    // Set before onComplete, so that asking for completion again from the callback does nothing. A
    // plain Kill there does release the tween, which is why the handle is checked before releasing
    // it here. A Rewind from the callback does not keep it alive.
    r.finishing = true;
    if (r.onComplete) {
        r.onComplete();
    }
    if (_pool.Find(handle) != nullptr) {
        ReleaseTree(slot);
    }
}

bool TweenSystem::TreeAlive(uint32_t slot) {
    const TweenRecord& r = _pool.At(slot);
    // A tween with no target, or with a plain id, never counts as gone by its target.
    if (r.target.IsGone() || !TweenEvaluator::ChannelAlive(r)) {
        return false;
    }
    // One child whose target is gone ends the whole sequence, however deeply it is nested.
    for (const detail::SequenceItem& item : r.items) {
        if (!TreeAlive(item.slot)) {
            return false;
        }
    }
    return true;
}

void TweenSystem::ReleaseTree(uint32_t slot) {
    TweenRecord& r = _pool.At(slot);
    // Children go first, because the list that names them lives in the record being released.
    for (const detail::SequenceItem& item : r.items) {
        ReleaseTree(item.slot);
    }
    _pool.Release(slot);
}

void TweenSystem::EndCall() {
    // Closes one ++_busy. A Kill from a callback during the update raises the count from 1 to 2
    // and brings it back to 1, so nothing is recycled; the update's own call then reaches 0 and
    // recycles what was freed.
    if (--_busy == 0) {
        _pool.Recycle();
    }
}

// ---------------------------------------------------------------------------------------------
// Control

void TweenSystem::CompleteNow(uint32_t slot) {
    // Goes through the same stages as Advance in one go, skipping any delay still left.
    TweenRecord& r = _pool.At(slot);
    const TweenHandle handle = _pool.HandleOf(slot);
    // Raised before the first callback: Kill checks it, so a callback on the way cannot start a
    // second completion.
    r.finishing = true;
    if (!r.started) {
        TweenEvaluator::Startup(r);
    }
    if (!r.startCalled) {
        r.startCalled = true;
        if (r.onStart) {
            r.onStart();
            if (_pool.Find(handle) == nullptr) {
                return;
            }
        }
    }
    const double full = SequencePlayer::FullDuration(r);
    // Used only by an endless tween, to tell which loop is under way. It is 0 if the delay has not
    // passed.
    const double position = std::max(r.elapsed - r.delay, 0.0);
    if (r.kind == TweenKind::Sequence) {
        // An endless sequence has no final time to play to, so it ends with its current loop: at
        // its full length, or at 0 when a yoyo is on its way back.
        const bool ok =
            std::isinf(full) ? _player.FinishLoop(slot, handle) : _player.PlayTo(slot, full, handle);
        if (!ok) {
            return;
        }
    } else if (std::isinf(full)) {
        TweenEvaluator::ApplyLoopEnd(r, position);
    } else {
        TweenEvaluator::ApplyAt(r, full);
    }
    if (r.onUpdate) {
        r.onUpdate();
        if (_pool.Find(handle) == nullptr) {
            return;
        }
    }
    Finish(slot);
}

void TweenSystem::RewindNow(uint32_t slot) {
    TweenRecord& r = _pool.At(slot);
    if (r.kind == TweenKind::Sequence) {
        if (!_player.Rewind(slot, _pool.HandleOf(slot))) {
            return;
        }
    } else {
        // A tween that has not begun has no start values to put back until Startup has run.
        if (!r.started) {
            TweenEvaluator::Startup(r);
        }
        TweenEvaluator::ApplyAt(r, 0);
    }
    // The whole delay lies ahead again: with a delay of 0.5 the position is back at -0.5.
    r.elapsed = 0;
    r.paused = true;
}

bool TweenSystem::IsPlaying(TweenHandle handle) const {
    const TweenRecord* r = _pool.Find(handle);
    // True during the delay as well, and false for a child even while its sequence runs.
    return r != nullptr && r->parent == detail::NO_SLOT && !r->paused;
}

void TweenSystem::Kill(TweenHandle handle, bool complete) {
    const TweenRecord* r = _pool.Find(handle);
    // A handle to a child is ignored, since ending it alone would leave its sequence pointing at a
    // released slot.
    if (r == nullptr || r->parent != detail::NO_SLOT) {
        return;
    }
    ++_busy;
    if (!complete) {
        // Runs no callbacks and leaves the target at its last written value. The handle stays in
        // _active until the next update drops it.
        ReleaseTree(handle.index);
    } else if (!r->finishing) { // a tween already completing is not completed again
        CompleteNow(handle.index);
    }
    EndCall();
}

void TweenSystem::Complete(TweenHandle handle) {
    Kill(handle, true);
}

void TweenSystem::Rewind(TweenHandle handle) {
    const TweenRecord* r = _pool.Find(handle);
    if (r == nullptr || r->parent != detail::NO_SLOT) {
        return;
    }
    // Writing start values back can run a property's setter, which is the caller's own code.
    ++_busy;
    RewindNow(handle.index);
    EndCall();
}

void TweenSystem::Pause(TweenHandle handle) {
    if (TweenRecord* r = _pool.Find(handle); r != nullptr && r->parent == detail::NO_SLOT) {
        // Takes effect from the next update: a step already under way still runs to its end,
        // completion included.
        r->paused = true;
    }
}

void TweenSystem::Play(TweenHandle handle) {
    TweenRecord* r = _pool.Find(handle);
    // A tween that is not paused is left alone. Marking it fresh just before the update would turn
    // its next step into 0 and lose it a frame.
    if (r == nullptr || r->parent != detail::NO_SLOT || !r->paused) {
        return;
    }
    r->paused = false;
    // Time counts from the frame it is played in, as for a new tween.
    r->fresh = true;
    r->createdAt = _now;
}

template <class F> int TweenSystem::ForEachOf(const TweenTarget& target, F action) {
    // Two unset targets compare equal, so without this check an unset target would reach every
    // tween that has none.
    if (!target.IsSet()) {
        return 0;
    }
    ++_busy;
    int reached = 0;
    const size_t count = _active.size(); // tweens made by callbacks on the way are left alone
    for (size_t i = 0; i < count; ++i) {
        const TweenHandle handle = _active[i];
        // Looked up at each turn, since an earlier tween's callback may have killed this one.
        const TweenRecord* r = _pool.Find(handle);
        // Only the outermost tween's own target counts; a child of a sequence with the same target
        // is not reached.
        if (r != nullptr && r->parent == detail::NO_SLOT && r->target == target) {
            action(handle);
            // Counts matches, not changes: a tween that was already playing still counts for
            // PlayTweensOf.
            ++reached;
        }
    }
    EndCall();
    return reached;
}

int TweenSystem::KillTweensOf(const TweenTarget& target, bool complete) {
    return ForEachOf(target, [&](TweenHandle h) { Kill(h, complete); });
}

int TweenSystem::CompleteTweensOf(const TweenTarget& target) {
    return ForEachOf(target, [&](TweenHandle h) { Complete(h); });
}

int TweenSystem::RewindTweensOf(const TweenTarget& target) {
    return ForEachOf(target, [&](TweenHandle h) { Rewind(h); });
}

int TweenSystem::PauseTweensOf(const TweenTarget& target) {
    return ForEachOf(target, [&](TweenHandle h) { Pause(h); });
}

int TweenSystem::PlayTweensOf(const TweenTarget& target) {
    return ForEachOf(target, [&](TweenHandle h) { Play(h); });
}

size_t TweenSystem::RunningCount() const {
    size_t n = 0;
    // The size of the list would be too high: between updates it can still hold killed tweens and
    // ones that have joined a sequence.
    for (const TweenHandle handle : _active) {
        const TweenRecord* r = _pool.Find(handle);
        n += r != nullptr && r->parent == detail::NO_SLOT ? 1 : 0;
    }
    return n;
}

} // namespace crowdrig
