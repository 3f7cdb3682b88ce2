#pragma once
#include "engine/input/PointerSource.h"
#include "engine/math/Math.h"

#include <deque>

namespace crowdrig {

/// A finger driven by a script, one step per frame, for headless runs and tests. Each step
/// moves both the mouse and the first touch, so readers of either see the same gesture.
class ScriptedPointer final : public PointerSource {
public:
    void Press(Vec2 position) { _steps.push_back({Kind::Press, position}); }
    void MoveTo(Vec2 position) { _steps.push_back({Kind::Move, position}); }
    void Release() { _steps.push_back({Kind::Release, {}}); }
    void Cancel() { _steps.push_back({Kind::Cancel, {}}); }
    /// A frame in which nothing happens (a held finger stays still).
    void Wait(int frames = 1);
    /// Press, move in `frames` straight steps to `to`, release: frames + 2 steps in all.
    void Drag(Vec2 from, Vec2 to, int frames);
    /// Press then release on the next frame.
    void Tap(Vec2 position);

    bool Idle() const { return _steps.empty(); }
    size_t PendingSteps() const { return _steps.size(); }

    void Sample(World& world, PointerState& state) override;

private:
    enum class Kind { Press, Move, Release, Cancel, Wait };
    struct Step {
        Kind kind;
        Vec2 position;
    };
    static constexpr int FINGER = 1;

    std::deque<Step> _steps;
    Vec2 _position{0};
};

} // namespace crowdrig
