#pragma once
#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"

namespace crowdrig {

/// A control that reports press, release and click (a release over the button it was pressed on).
class Button final : public UiControl {
public:
    UiEvent<>& ClickEvent() { return _click; }
    UiEvent<>& PressEvent() { return _press; }
    UiEvent<>& ReleaseEvent() { return _release; }

    void OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e, bool over) override;
    void OnDisable() override;

private:
    UiEvent<> _click;
    UiEvent<> _press;
    UiEvent<> _release;
};

} // namespace crowdrig
