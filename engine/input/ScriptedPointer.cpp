/*
 * Queues gesture steps and feeds the front one per Sample to both mouse and touch, with Release
 * and Cancel acting at the position last played.
 */
#include "engine/input/ScriptedPointer.h"

#include "engine/input/PointerState.h"

namespace crowdrig {

void ScriptedPointer::Wait(int frames) {
    for (int i = 0; i < frames; ++i) {
        _steps.push_back({Kind::Wait, {}});
    }
}

void ScriptedPointer::Drag(Vec2 from, Vec2 to, int frames) {
    Press(from);
    // Counting from 1 makes the last fraction 1: x from 0 to 10 in 4 frames gives 2.5, 5, 7.5, 10.
    // With zero frames the loop is skipped, so nothing divides by zero and the release happens at
    // `from`.
    for (int i = 1; i <= frames; ++i) {
        MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    }
    Release();
}

void ScriptedPointer::Tap(Vec2 position) {
    Press(position);
    Release();
}

void ScriptedPointer::Sample(World&, PointerState& state) {
    if (_steps.empty()) {
        return;
    }
    const Step step = _steps.front();
    _steps.pop_front();
    switch (step.kind) {
    case Kind::Press:
        _position = step.position;
        state.MouseDown(_position);
        state.TouchDown(FINGER, _position);
        break;
    case Kind::Move:
        _position = step.position;
        state.MouseMove(_position);
        state.TouchMove(FINGER, _position);
        break;
    case Kind::Release:
        state.MouseUp(_position);
        state.TouchUp(FINGER, _position);
        break;
    case Kind::Cancel:
        state.MouseUp(_position);
        state.TouchCancel();
        break;
    case Kind::Wait:
        break;
    }
}

} // namespace crowdrig
