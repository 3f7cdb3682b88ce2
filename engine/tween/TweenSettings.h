#pragma once
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/detail/TweenRecord.h"

#include <functional>

namespace crowdrig {

class TweenSystem;

namespace detail {
/// The record behind a live handle, or null; defined with the system.
TweenRecord* EditRecord(TweenSystem& system, TweenHandle handle);
} // namespace detail

/// Settings shared by tweens and sequences, chained from the call that made them:
/// `tweens.Scale(t, 1, 0.3f).SetEase(Ease::OutBack).OnComplete(fn)`. Set them before the first
/// tween update; settings on a dead handle do nothing.
template <class Derived> class TweenSettings {
public:
    TweenHandle Handle() const { return _handle; }
    operator TweenHandle() const { return _handle; }

    Derived& SetEase(Ease ease) {
        if (auto* r = Record()) {
            r->ease = ease;
        }
        return Self();
    }
    Derived& SetDelay(float seconds) {
        if (auto* r = Record()) {
            r->delay = seconds > 0 ? seconds : 0;
        }
        return Self();
    }
    /// `count` -1 loops for ever; 0 counts as 1.
    Derived& SetLoops(int count, LoopType type = LoopType::Restart) {
        if (auto* r = Record()) {
            r->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
            r->loopType = type;
        }
        return Self();
    }
    /// The target that control by target finds, and whose removal ends the tween.
    Derived& SetTarget(const TweenTarget& target) {
        if (auto* r = Record()) {
            r->target = target;
        }
        return Self();
    }
    /// Made paused: it waits for Play.
    Derived& SetPaused(bool paused = true) {
        if (auto* r = Record()) {
            r->paused = paused;
        }
        return Self();
    }
    /// Once, when the tween first starts, after its delay.
    Derived& OnStart(std::function<void()> action) {
        if (auto* r = Record()) {
            r->onStart = std::move(action);
        }
        return Self();
    }
    /// After every step that wrote a value.
    Derived& OnUpdate(std::function<void()> action) {
        if (auto* r = Record()) {
            r->onUpdate = std::move(action);
        }
        return Self();
    }
    Derived& OnComplete(std::function<void()> action) {
        if (auto* r = Record()) {
            r->onComplete = std::move(action);
        }
        return Self();
    }

protected:
    TweenSettings(TweenSystem& system, TweenHandle handle) : _system(&system), _handle(handle) {}
    detail::TweenRecord* Record() const { return detail::EditRecord(*_system, _handle); }
    Derived& Self() { return static_cast<Derived&>(*this); }

    TweenSystem* _system;
    TweenHandle _handle;
};

} // namespace crowdrig
