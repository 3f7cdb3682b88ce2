/*
 * Draws a string inside its screen rectangle, with canvas-unit sizes converted to pixels first.
 * Text without a '<' goes to the painter in one call, which gets the alignment and wrapping; other
 * text is split into runs that are measured, then drawn one after another.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RichText.h"

#include <vector>

namespace crowdrig {

void Text::Draw(Painter2D& painter, float alpha) {
    if (_text.empty()) {
        return;
    }
    ScreenQuad quad;
    if (!ComputeScreenQuad(quad)) {
        return;
    }
    TextStyle style;
    style.size = _fontSize * quad.pixelsPerUnit;
    style.color = GetColor().WithAlpha(GetColor().a * alpha);
    style.horizontal = _hAlign;
    style.vertical = _vAlign;
    style.bold = _bold;
    style.outlineWidth = _outlineWidth * quad.pixelsPerUnit;
    style.outlineColor = _outlineColor.WithAlpha(_outlineColor.a * alpha);
    style.wrap = _wrap;
    // Tested on the text's own colour, so a fully transparent text also hides runs that carry a
    // colour tag.
    if (style.color.a <= 0 || style.size <= 0) {
        return;
    }
    if (_text.find('<') == std::string::npos) {
        painter.DrawText(_text, quad.rect, style);
        return;
    }
    // Rich text: runs side by side on one line, placed as a whole by the alignment.
    const std::vector<RichTextRun> runs = ParseRichText(_text);
    std::vector<float> widths;
    float total = 0;
    for (const RichTextRun& run : runs) {
        TextStyle runStyle = style;
        // Measured with the same weight it is drawn with, or the runs would overlap or leave gaps.
        runStyle.bold = style.bold || run.bold;
        widths.push_back(painter.MeasureText(run.text, runStyle).x);
        total += widths.back();
    }
    // For a rectangle 300 wide and runs totalling 120, centred text starts 90 from the left edge
    // and right-aligned text 180.
    float x = quad.rect.x;
    if (_hAlign == HAlign::Center) {
        x += (quad.rect.width - total) * 0.5f;
    } else if (_hAlign == HAlign::Right) {
        x += quad.rect.width - total;
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        TextStyle runStyle = style;
        runStyle.bold = style.bold || runs[i].bold;
        // The start of each run is already worked out, so aligning or wrapping it again would
        // shift it.
        runStyle.horizontal = HAlign::Left;
        runStyle.wrap = false;
        if (runs[i].color) {
            // A tag's colour brings its own alpha, which replaces the text's alpha but is still
            // faded by the group.
            runStyle.color = runs[i].color->WithAlpha(runs[i].color->a * alpha);
        }
        painter.DrawText(runs[i].text, {x, quad.rect.y, widths[i], quad.rect.height}, runStyle);
        x += widths[i];
    }
}

} // namespace crowdrig
