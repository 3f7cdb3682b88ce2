#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace crowdrig {

/// A plain button that only shows and hides itself.
class SquaredButton final : public Component {
public:
    void SetButton(Button* button) { _button = button; }
    void SetUseTapAnimation(bool on) { _useTapAnimation = on; }
    void SetVisible(bool isVisible);
    /// Kept for the layouts that have a badge; it shows nothing.
    void SetBadgeVisible(bool isVisible) {}

private:
    bool _useTapAnimation = false;
    Handle<Button> _button;
};

} // namespace crowdrig
