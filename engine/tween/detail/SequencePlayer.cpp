#include "engine/tween/detail/SequencePlayer.h"

#include "engine/tween/detail/TweenEvaluator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace crowdrig::detail {
namespace {

constexpr double END_EPSILON = 1e-6;
// Loops skipped whole in one step (a tiny sequence and a long frame) are not replayed one by one.
constexpr int MAX_LOOPS_REPLAYED = 4;

} // namespace

double SequencePlayer::FullDuration(const TweenRecord& r) {
    if (r.kind != TweenKind::Sequence) {
        return TweenEvaluator::FullDuration(r);
    }
    if (r.loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return r.sequenceDuration * r.loops;
}

double SequencePlayer::Span(const TweenRecord& r) {
    return r.delay + FullDuration(r);
}

bool SequencePlayer::PlayTo(uint32_t slot, double position, TweenHandle root) {
    TweenRecord& s = _pool.At(slot);
    const double d = s.sequenceDuration;
    const int loops = std::max(s.loops, 1);
    int loop = 0;
    double local = d;
    if (d <= 0) {
        loop = s.loops < 0 ? 0 : loops - 1;
    } else if (s.loops >= 0 && position >= d * loops - END_EPSILON) {
        loop = loops - 1;
    } else {
        loop = static_cast<int>(std::floor(position / d));
        local = position - loop * d;
    }
    const bool yoyo = s.loopType == LoopType::Yoyo;
    if (loop - s.sequenceLoop > MAX_LOOPS_REPLAYED) {
        s.sequenceLoop = loop - 2; // same parity, so a yoyo keeps its direction
    }
    while (s.sequenceLoop < loop) {
        // Finish the loop under way, then, unless it turns back, go back to the start.
        const bool wasBackward = yoyo && s.sequenceLoop % 2 == 1;
        if (!GotoLocal(slot, wasBackward ? 0 : d, root)) {
            return false;
        }
        ++s.sequenceLoop;
        if (!yoyo) {
            if (!GotoLocal(slot, 0, root)) {
                return false;
            }
            s.sequenceLast = -1; // callbacks at time 0 run again
        }
    }
    const bool backward = yoyo && loop % 2 == 1;
    const double forwardLocal = backward ? d - local : local;
    if (s.ease == Ease::Linear || d <= 0) {
        // Unchanged time stays in double, so steps and callbacks land exactly on their times.
        return GotoLocal(slot, forwardLocal, root);
    }
    return GotoLocal(slot, ApplyEase(s.ease, static_cast<float>(forwardLocal / d)) * d, root);
}

bool SequencePlayer::FinishLoop(uint32_t slot, TweenHandle root) {
    TweenRecord& s = _pool.At(slot);
    const bool backward = s.loopType == LoopType::Yoyo && s.sequenceLoop % 2 == 1;
    return GotoLocal(slot, backward ? 0 : s.sequenceDuration, root);
}

bool SequencePlayer::Rewind(uint32_t slot, TweenHandle root) {
    TweenRecord& s = _pool.At(slot);
    if (s.sequenceLast > 0 && !GotoLocal(slot, 0, root)) {
        return false;
    }
    s.sequenceLoop = 0;
    s.sequenceLast = -1;
    return true;
}

bool SequencePlayer::GotoLocal(uint32_t slot, double target, TweenHandle root) {
    TweenRecord& s = _pool.At(slot);
    const double last = s.sequenceLast;
    if (target == last) {
        return true;
    }
    if (target < last) {
        for (size_t i = s.items.size(); i-- > 0;) {
            if (!PlaceItem(slot, i, target, false, root)) {
                return false;
            }
        }
        s.sequenceLast = target;
        return true;
    }
    for (size_t c = 0; c < s.callbacks.size(); ++c) {
        const double at = s.callbacks[c].time;
        if (at <= last || at > target) {
            continue;
        }
        // Children already under way reach the callback's time first; those that begin at it
        // begin after it, so a callback can set up what the next tween starts from.
        for (size_t i = 0; i < s.items.size(); ++i) {
            if (s.items[i].start < at && !PlaceItem(slot, i, at, true, root)) {
                return false;
            }
        }
        s.sequenceLast = at;
        if (s.callbacks[c].action) {
            s.callbacks[c].action();
            if (!Alive(root)) {
                return false;
            }
        }
    }
    for (size_t i = 0; i < s.items.size(); ++i) {
        if (!PlaceItem(slot, i, target, true, root)) {
            return false;
        }
    }
    s.sequenceLast = target;
    return true;
}

bool SequencePlayer::PlaceItem(uint32_t slot, size_t item, double target, bool forward, TweenHandle root) {
    SequenceItem& placed = _pool.At(slot).items[item];
    TweenRecord& c = _pool.At(placed.slot);
    const double span = Span(c);
    // -1 marks "before the child's place", so reaching the place exactly still counts as a change.
    const double raw = target - placed.start;
    const double local = raw < 0 ? -1.0 : std::min(raw, span);
    if (local == placed.lastLocal) {
        return true;
    }
    const double previous = placed.lastLocal;
    placed.lastLocal = local;
    const double position = local - c.delay;
    if (local < 0 || position < 0 || (local == 0 && !forward)) {
        // Before the child begins: put back its start values if it ever started.
        if (c.started) {
            if (c.kind == TweenKind::Sequence) {
                return Rewind(placed.slot, root);
            }
            TweenEvaluator::ApplyAt(c, 0);
        }
        return true;
    }
    if (!c.started) {
        TweenEvaluator::Startup(c);
    }
    if (!c.startCalled) {
        c.startCalled = true;
        if (c.onStart) {
            c.onStart();
            if (!Alive(root)) {
                return false;
            }
        }
    }
    const double full = FullDuration(c);
    const double at = std::min(position, full);
    if (c.kind == TweenKind::Sequence) {
        if (!PlayTo(placed.slot, at, root)) {
            return false;
        }
    } else {
        TweenEvaluator::ApplyAt(c, at);
    }
    if (c.onUpdate) {
        c.onUpdate();
        if (!Alive(root)) {
            return false;
        }
    }
    const bool reachedEnd = at >= full - END_EPSILON && previous - c.delay < full - END_EPSILON;
    if (forward && reachedEnd && c.onComplete) {
        c.onComplete();
        if (!Alive(root)) {
            return false;
        }
    }
    return true;
}

} // namespace crowdrig::detail
