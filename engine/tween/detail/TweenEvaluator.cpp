/*
 * Turns a play time into a loop number and a progress from 0 to 1, eases it and writes the value
 * to a transform or a property. Startup must come first, because the Apply methods blend between
 * the start and end values it settles in the record. ApplyAt and ApplyLoopEnd meet in
 * ApplyProgress, which picks the blend by kind; vectors and punches go on to Write, rotations to
 * WriteRotation, and a path moves its transform directly. All state is in the TweenRecord, and the
 * transform is looked up again for every write, so a write does nothing once the owner handle
 * yields null.
 */
#include "engine/tween/detail/TweenEvaluator.h"

#include "engine/tween/detail/PunchOffset.h"

#include <cmath>
#include <limits>

namespace crowdrig::detail {
namespace {

// Slack in seconds for summed frame times: with 2 loops of 0.5 s, position 0.9999995 already
// counts as the end and writes the exact end value.
constexpr double END_EPSILON = 1e-6;

// Blends so that t = 0 and t = 1 give `a` and `b` bit for bit.
Vec4 Blend(const Vec4& a, const Vec4& b, float t) {
    return a * (1 - t) + b * t;
}

// A zero divisor leaves that component undivided: {2, 3, 4} by {2, 0, 1} gives {1, 3, 4}, so a
// parent flattened on one axis causes no infinity.
Vec3 SafeDivide(const Vec3& a, const Vec3& b) {
    return {b.x != 0 ? a.x / b.x : a.x, b.y != 0 ? a.y / b.y : a.y, b.z != 0 ? a.z / b.z : a.z};
}

} // namespace

double TweenEvaluator::FullDuration(const TweenRecord& r) {
    if (r.loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    // Zero loops give 0, which ApplyAt treats as finished at once.
    return static_cast<double>(r.duration) * r.loops;
}

bool TweenEvaluator::ChannelAlive(const TweenRecord& r) {
    // These channels have no scene object to lose, so they count as alive whatever their getter or
    // setter refers to.
    if (r.channel == TweenChannel::None || r.channel == TweenChannel::Property) {
        return true;
    }
    const SceneObject* owner = r.transformOwner.Get();
    return owner != nullptr && owner->IsAlive();
}

Transform* TweenEvaluator::ChannelTransform(const TweenRecord& r) {
    SceneObject* owner = r.transformOwner.Get();
    return owner != nullptr ? &owner->GetTransform() : nullptr;
}

// Run this once per tween, because a relative end is turned into an absolute one in place: start 2
// with a relative 3 makes `to` 5, and a second run would make it 7.
void TweenEvaluator::Startup(TweenRecord& r) {
    r.started = true;
    Transform* transform = ChannelTransform(r);
    switch (r.kind) {
    case TweenKind::Rotation:
        if (transform != nullptr) {
            r.fromRotation =
                r.channel == TweenChannel::Rotation ? transform->Rotation() : transform->LocalRotation();
        }
        if (r.relative) {
            // With the start on the left, the relative turn is made about the object's own axes;
            // swapping the factors would turn it about the parent's or world axes.
            r.toRotation = r.fromRotation * r.toRotation;
        }
        return;
    case TweenKind::Path: {
        const Vec3 start = transform == nullptr                       ? Vec3(0)
                           : r.channel == TweenChannel::LocalPosition ? transform->LocalPosition()
                                                                      : transform->Position();
        // The path sets out from where the object is at this moment, in the space its channel
        // writes, or from the origin when there is no transform.
        r.path.Build(start, r.pathPoints, r.pathClosed, r.pathResolution);
        return;
    }
    case TweenKind::Vector:
    case TweenKind::Punch:
        if (!r.hasFrom) {
            r.from = Read(r);
            r.hasFrom = true;
        }
        // A punch keeps `to` as it is, since ApplyProgress uses it as an offset from the start and
        // not as an end value.
        if (r.relative && r.kind == TweenKind::Vector) {
            r.to += r.from;
        }
        return;
    case TweenKind::Sequence:
        return;
    }
}

void TweenEvaluator::ApplyAt(TweenRecord& r, double position) {
    const int loops = r.loops < 0 ? 1 : std::max(r.loops, 1);
    // The end is pinned to the last loop at progress 1. With 3 loops of 2 s, position 6 would
    // otherwise give loop 3 at progress 0 and jump back to the start. A zero duration also leaves
    // here, before the division.
    if (r.duration <= 0 || (r.loops >= 0 && position >= FullDuration(r) - END_EPSILON)) {
        ApplyProgress(r, r.loops < 0 ? 0 : loops - 1, 1);
        return;
    }
    const double d = r.duration;
    // With a duration of 2, position 5 gives loop 2 and a progress of (5 - 4) / 2 = 0.5.
    const int loop = static_cast<int>(std::floor(position / d));
    ApplyProgress(r, loop, static_cast<float>((position - loop * d) / d));
}

void TweenEvaluator::ApplyLoopEnd(TweenRecord& r, double position) {
    // A position exactly on a boundary belongs to the loop that begins there: 4 s with a duration
    // of 2 ends loop 2, not loop 1.
    const int loop = r.duration > 0 ? static_cast<int>(std::floor(position / r.duration)) : 0;
    ApplyProgress(r, loop, 1);
}

void TweenEvaluator::ApplyProgress(TweenRecord& r, int loop, float local) {
    // Odd yoyo loops mirror the progress before easing, so the way back retraces the way out: 0.25
    // into loop 1 is eased as 0.75.
    const bool backward = r.loopType == LoopType::Yoyo && loop % 2 == 1;
    const float e = ApplyEase(r.ease, backward ? 1 - local : local);
    // Each finished incremental loop shifts vectors and paths by their whole range: from 0 to 10,
    // halfway through loop 2, gives 5 + 20 = 25. Rotations and punches ignore it.
    const float increments = r.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    switch (r.kind) {
    case TweenKind::Vector:
        Write(r, Blend(r.from, r.to, e) + (r.to - r.from) * increments);
        return;
    case TweenKind::Rotation:
        // The ends are written exactly, and an ease that overshoots 0 or 1 is held at them instead
        // of turning past.
        WriteRotation(r, e >= 1   ? r.toRotation
                         : e <= 0 ? r.fromRotation
                                  : glm::slerp(r.fromRotation, r.toRotation, e));
        return;
    case TweenKind::Punch:
        Write(r, r.from + r.to * PunchOffset(e, r.vibrato, r.elasticity));
        return;
    case TweenKind::Path: {
        Transform* transform = ChannelTransform(r);
        if (transform == nullptr) {
            return;
        }
        const float length = r.path.Length();
        const Vec3 offset = (r.path.End() - r.path.Start()) * increments;
        const Vec3 position = r.path.PointAt(e * length) + offset;
        if (r.channel == TweenChannel::LocalPosition) {
            transform->SetLocalPosition(position);
        } else {
            transform->SetPosition(position);
        }
        if (r.lookAhead >= 0) {
            // Going back along a yoyo, "ahead" is behind.
            const float ahead = (backward ? -r.lookAhead : r.lookAhead) * length;
            const Vec3 direction = r.path.LookPointAt(e * length + ahead) + offset - position;
            // Two points this close give no usable heading, so the object keeps the rotation it
            // has.
            if (glm::length(direction) > 1e-5f) {
                const Quat look = LookRotation(direction);
                if (r.channel == TweenChannel::LocalPosition) {
                    transform->SetLocalRotation(look);
                } else {
                    transform->SetRotation(look);
                }
            }
        }
        return;
    }
    case TweenKind::Sequence:
        return;
    }
}

Vec4 TweenEvaluator::Read(const TweenRecord& r) {
    if (r.channel == TweenChannel::Property) {
        return r.property.Read();
    }
    const Transform* t = ChannelTransform(r);
    if (t == nullptr) {
        return Vec4(0);
    }
    switch (r.channel) {
    case TweenChannel::Position:
        return Vec4(t->Position(), 0);
    case TweenChannel::LocalPosition:
        return Vec4(t->LocalPosition(), 0);
    case TweenChannel::Rotation:
        return Vec4(t->EulerAngles(), 0);
    case TweenChannel::LocalRotation:
        return Vec4(t->LocalEulerAngles(), 0);
    case TweenChannel::LocalScale:
        return Vec4(t->LocalScale(), 0);
    case TweenChannel::Scale:
        return Vec4(t->LossyScale(), 0);
    case TweenChannel::None:
    case TweenChannel::Property:
        break;
    }
    return Vec4(0);
}

void TweenEvaluator::Write(const TweenRecord& r, const Vec4& value) {
    Vec4 v = value;
    // With mask 0x2, a value of (5, 6, 7, 0) over a current (1, 2, 3, 0) writes (1, 6, 3, 0). A
    // property without a getter has nothing to merge with, so its whole value is written.
    if (r.mask != 0xF && (r.channel != TweenChannel::Property || r.property.CanRead())) {
        // Only some components are tweened: the rest keep whatever they hold now.
        const Vec4 current = Read(r);
        for (int i = 0; i < 4; ++i) {
            if ((r.mask & (1 << i)) == 0) {
                v[i] = current[i];
            }
        }
    }
    if (r.channel == TweenChannel::Property) {
        r.property.Write(v);
        return;
    }
    Transform* t = ChannelTransform(r);
    if (t == nullptr) {
        return;
    }
    const Vec3 v3(v);
    switch (r.channel) {
    case TweenChannel::Position:
        t->SetPosition(v3);
        return;
    case TweenChannel::LocalPosition:
        t->SetLocalPosition(v3);
        return;
    case TweenChannel::Rotation:
    case TweenChannel::LocalRotation:
        // Euler angles stay plain numbers until this point, which lets a blend run through 720
        // degrees; a quaternion could not hold the extra turns.
        WriteRotation(r, QuatFromEuler(v3));
        return;
    case TweenChannel::LocalScale:
        t->SetLocalScale(v3);
        return;
    case TweenChannel::Scale: {
        const Transform* parent = t->Parent();
        // Only local scale can be set, so the parent's world scale is divided out: a world scale
        // of 6 under a parent of 2 becomes 3.
        t->SetLocalScale(parent != nullptr ? SafeDivide(v3, parent->LossyScale()) : v3);
        return;
    }
    case TweenChannel::None:
    case TweenChannel::Property:
        return;
    }
}

void TweenEvaluator::WriteRotation(const TweenRecord& r, const Quat& q) {
    Transform* t = ChannelTransform(r);
    if (t == nullptr) {
        return;
    }
    if (r.channel == TweenChannel::Rotation) {
        t->SetRotation(q);
    } else {
        t->SetLocalRotation(q);
    }
}

} // namespace crowdrig::detail
