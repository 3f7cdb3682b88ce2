#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <vector>

namespace crowdrig {

/// How an open dropdown list looks; sizes in canvas units.
struct DropdownListStyle {
    float itemHeight = 0; // 0: the dropdown's own height
    float fontSize = 40;
    float cornerRadius = 24;
    Color background = COLOR_WHITE;
    Color text = Color::FromHex(0x1C1C1E);
    Color selected = Color::FromHex(0x0A84FF, 0.16f);
    Color shadow = Color{0, 0, 0, 0.18f};
};

/// A choice among text options. A click opens a list below it (above it near the bottom of the
/// screen); a touch on an entry picks it, anywhere else closes it. The change event fires only
/// when the value changes; setting the value also refreshes the caption.
class Dropdown final : public UiControl {
public:
    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();
    int Value() const { return _value; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    /// The text of the chosen option; empty without options.
    std::string SelectedText() const;
    /// Writes the chosen option into the caption.
    void RefreshShownValue();
    void SetCaption(Text* caption);
    UiEvent<int>& ValueChangedEvent() { return _changed; }

    bool IsExpanded() const { return _expanded; }
    void Show();
    void Hide();
    DropdownListStyle& ListStyle() { return _style; }

    /// The open list on screen, in pixels.
    Rect2D ListRect() const;
    bool ListContains(const Vec2& pixel) const;
    /// The entry under a screen point of the open list, or -1.
    int ItemAt(const Vec2& pixel) const;
    void DrawList(Painter2D& painter);

    void OnPointerDown(const UiPointerEvent& e) override { SetPressed(IsInteractable()); }
    void OnPointerUp(const UiPointerEvent& e, bool over) override;
    void OnDisable() override { Hide(); }

private:
    void Set(int value, bool notify);
    float ItemHeightPixels() const;

    std::vector<std::string> _options;
    int _value = 0;
    bool _expanded = false;
    Handle<Text> _caption;
    UiEvent<int> _changed;
    DropdownListStyle _style;
};

} // namespace crowdrig
