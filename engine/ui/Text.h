/*
 * Holds the string and look of a text element. The setters only store their values, so a change
 * shows the next time Draw runs, and Draw derives pixel sizes from them each time.
 */
#pragma once
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>

namespace crowdrig {

/// A text in its rectangle. Sizes are canvas units; <color=..> and <b> tags are honoured.
class Text final : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text) { _text = text; }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    HAlign HorizontalAlign() const { return _hAlign; }
    VAlign VerticalAlign() const { return _vAlign; }
    void SetAlignment(HAlign h, VAlign v) {
        _hAlign = h;
        _vAlign = v;
    }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    /// Outline width in canvas units; 0 is none.
    float OutlineWidth() const { return _outlineWidth; }
    const Color& OutlineColor() const { return _outlineColor; }
    void SetOutline(float width, const Color& color) {
        _outlineWidth = width;
        _outlineColor = color;
    }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }

    // `alpha` multiplies the alpha of both the text and the outline.
    void Draw(Painter2D& painter, float alpha) override;

private:
    // Kept as written, tags included; they are parsed again on each draw.
    std::string _text;
    float _fontSize = 40;
    HAlign _hAlign = HAlign::Center;
    VAlign _vAlign = VAlign::Middle;
    bool _bold = false;
    float _outlineWidth = 0;
    Color _outlineColor = COLOR_BLACK;
    // Passed on only for text without a '<'; rich text stays on one line.
    bool _wrap = false;
};

} // namespace crowdrig
