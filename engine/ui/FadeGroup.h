#pragma once
#include "engine/core/Component.h"

namespace crowdrig {

/// Fades and switches input for a whole branch of UI: alpha multiplies down the hierarchy,
/// and a branch is interactable (or blocks input) only if every group above it says so.
class FadeGroup final : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    /// Its controls react to touches.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    /// Its elements are hit by touches, so touches do not reach what lies behind.
    bool BlocksInput() const { return _blocksInput; }
    void SetBlocksInput(bool on) { _blocksInput = on; }

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksInput = true;
};

} // namespace crowdrig
