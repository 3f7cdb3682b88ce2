/*
 * Keeps text options with one chosen index, mirrors the choice in an optional caption, and places,
 * hit-tests and draws the open list. Both value setters go through Set, which clamps, refreshes
 * the caption and only then raises the event. Show and Hide flip the expanded flag and keep the UI
 * system's record of the open dropdown in step. Hit tests and drawing share ListRect and
 * ItemHeightPixels, in screen pixels with y growing upwards.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace crowdrig {

void Dropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

// Resets the index directly, so no change event fires even if another option was chosen.
void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    // An empty list needs its own case because clamp requires an upper bound of at least 0. With
    // three options, 7 becomes 2 and -1 becomes 0.
    const int v = _options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
    const bool changed = v != _value;
    _value = v;
    RefreshShownValue();
    if (changed && notify) {
        _changed.Invoke(_value);
    }
}

void Dropdown::SetValue(int value) {
    Set(value, true);
}
void Dropdown::SetValueWithoutNotify(int value) {
    Set(value, false);
}

std::string Dropdown::SelectedText() const {
    if (_value < 0 || _value >= static_cast<int>(_options.size())) {
        return {};
    }
    return _options[static_cast<size_t>(_value)];
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = _caption.Get()) {
        caption->SetText(SelectedText());
    }
}

void Dropdown::SetCaption(Text* caption) {
    _caption = caption;
    RefreshShownValue();
}

void Dropdown::Show() {
    if (_expanded || _options.empty() || !IsInteractable()) {
        return;
    }
    _expanded = true;
    if (UiSystem* ui = System()) {
        ui->SetOpenDropdown(this);
    }
}

void Dropdown::Hide() {
    if (!_expanded) {
        return;
    }
    _expanded = false;
    // Clears the record only while it still names this dropdown, so closing one does not drop
    // another that has opened since.
    if (UiSystem* ui = System(); ui != nullptr && ui->OpenDropdown() == this) {
        ui->SetOpenDropdown(nullptr);
    }
}

void Dropdown::OnPointerUp(const UiPointerEvent& e, bool over) {
    // Must be read before SetPressed clears it; a release without a press on this control does not
    // open the list.
    const bool wasPressed = IsPressed();
    SetPressed(false);
    if (wasPressed && over && IsInteractable()) {
        Show();
    }
}

float Dropdown::ItemHeightPixels() const {
    const RectTransform* rt = Rect();
    const Canvas* canvas = rt != nullptr ? rt->FindCanvas() : nullptr;
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    if (_style.itemHeight > 0) {
        return _style.itemHeight * scale;
    }
    // ScreenRect is already in pixels, so this fallback is not scaled.
    return rt != nullptr ? rt->ScreenRect().height : 0.0f;
}

Rect2D Dropdown::ListRect() const {
    const RectTransform* rt = Rect();
    if (rt == nullptr) {
        return {};
    }
    const Rect2D own = rt->ScreenRect();
    const float h = ItemHeightPixels() * static_cast<float>(_options.size());
    const float gap = own.height * 0.08f;
    // The list goes below if it stays above the screen bottom at 0. With own.y 500, height 100 and
    // three 100-pixel rows, the gap is 8 and the list starts at 192. With own.y 200 it would start
    // at -108, so it goes above, at 308.
    if (own.y - gap - h >= 0) {
        return {own.x, own.y - gap - h, own.width, h};
    }
    return {own.x, own.y + own.height + gap, own.width, h};
}

bool Dropdown::ListContains(const Vec2& pixel) const {
    return _expanded && ListRect().Contains(pixel);
}

int Dropdown::ItemAt(const Vec2& pixel) const {
    if (!ListContains(pixel)) {
        return -1;
    }
    const Rect2D list = ListRect();
    const float itemHeight = ItemHeightPixels();
    if (itemHeight <= 0) {
        return -1;
    }
    // Rows count down from the top, as in DrawList. For a list from 192 to 492 with 100-pixel
    // rows, y 380 gives 1.12, so row 1; the bottom edge gives 3, which the clamp turns into row 2.
    const int fromTop = static_cast<int>((list.y + list.height - pixel.y) / itemHeight);
    return std::clamp(fromTop, 0, static_cast<int>(_options.size()) - 1);
}

void Dropdown::DrawList(Painter2D& painter) {
    if (!_expanded) {
        return;
    }
    const Rect2D list = ListRect();
    const float itemHeight = ItemHeightPixels();
    const RectTransform* rt = Rect();
    const Canvas* canvas = rt != nullptr ? rt->FindCanvas() : nullptr;
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    const float radius = _style.cornerRadius * scale;

    QuadStyle shadow;
    shadow.color = _style.shadow;
    shadow.cornerRadius = radius;
    // Drawn first so that the panel covers all but a rim of 4 units at the sides and 10 at the
    // bottom.
    painter.DrawQuad(
        {list.x - 4 * scale, list.y - 10 * scale, list.width + 8 * scale, list.height + 8 * scale}, shadow);
    QuadStyle panel;
    panel.color = _style.background;
    panel.cornerRadius = radius;
    painter.DrawQuad(list, panel);

    TextStyle text;
    text.size = _style.fontSize * scale;
    text.color = _style.text;
    text.horizontal = HAlign::Left;
    const float inset = 32 * scale;
    for (size_t i = 0; i < _options.size(); ++i) {
        const Rect2D row{list.x, list.y + list.height - itemHeight * static_cast<float>(i + 1), list.width,
                         itemHeight};
        if (static_cast<int>(i) == _value) {
            QuadStyle mark;
            mark.color = _style.selected;
            mark.cornerRadius = radius * 0.6f;
            painter.DrawQuad(
                {row.x + 8 * scale, row.y + 4 * scale, row.width - 16 * scale, row.height - 8 * scale}, mark);
        }
        painter.DrawText(_options[i], {row.x + inset, row.y, row.width - 2 * inset, row.height}, text);
    }
}

} // namespace crowdrig
