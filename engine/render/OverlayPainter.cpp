/*
 * Turns rectangles and text into plain triangles in an OverlayFrame, grouped into commands that
 * share a texture and a clip. DrawQuad and DrawTextPass work out corners, UVs and colours, and
 * both hand them to AddQuad, the one place that writes to the frame. The clip stack is read there,
 * so PushClip and PopClip affect quads added after them and leave earlier ones as they were. The
 * painter keeps a reference to the frame and pointers to the fonts, which must outlive it.
 */
#include "engine/render/OverlayPainter.h"

#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace crowdrig {
namespace {

Rect2D Intersect(const Rect2D& a, const Rect2D& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that don't overlap would give a negative size: spans 0 to 10 and 20 to 30 give
    // -10. It becomes 0, an empty clip.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool SameClip(const OverlayCommand& c, bool clipped, const Rect2D& clip) {
    // The stored rectangle matters only when clipping is on, so two unclipped quads match whatever
    // it holds.
    return c.clipped == clipped && (!clipped || (c.clip.x == clip.x && c.clip.y == clip.y &&
                                                 c.clip.width == clip.width && c.clip.height == clip.height));
}

} // namespace

// Text asked for in bold falls back to the regular font; both pointers stay null if no font is
// given.
OverlayPainter::OverlayPainter(OverlayFrame& frame, const FontAtlas* regular, const FontAtlas* bold)
    : _frame(frame), _regular(regular), _bold(bold != nullptr ? bold : regular) {}

void OverlayPainter::AddQuad(const Vec2 corners[4], const Vec2 uvs[4], const Color colors[4],
                             const Vec2 locals[4], Vec4 shape, Vec2 fill, TextureId texture) {
    const bool clipped = !_clips.empty();
    const Rect2D clip = clipped ? _clips.back() : Rect2D{};
    // Looks only at the last command, because joining an earlier one would change what is drawn on
    // top. Textures A, B, A therefore make three commands.
    if (_frame.commands.empty() || _frame.commands.back().texture != texture ||
        !SameClip(_frame.commands.back(), clipped, clip)) {
        OverlayCommand command;
        command.texture = texture;
        command.clipped = clipped;
        command.clip = clip;
        // A command covers one unbroken run of vertices from here on, which holds because new
        // quads always go at the end.
        command.firstVertex = static_cast<uint32_t>(_frame.vertices.size());
        _frame.commands.push_back(command);
    }
    // There is no index list, so corners 0 and 2 are written twice to make two triangles.
    static constexpr int ORDER[6] = {0, 1, 2, 0, 2, 3};
    for (int i : ORDER) {
        _frame.vertices.push_back({corners[i], uvs[i], colors[i], locals[i], shape, fill});
    }
    _frame.commands.back().vertexCount += 6;
}

void OverlayPainter::DrawQuad(const Rect2D& rectIn, const QuadStyle& style) {
    Rect2D rect = rectIn;
    Vec4 uv = style.uv;
    Vec2 fill{0, 1};
    const float amount = Clamp01(style.fillAmount);
    // Linear fills shrink the quad and its UVs; radial fills are cut in the shader.
    if (style.fill == ImageFill::Horizontal) {
        rect.width *= amount;
        // The UVs shrink by the same share as the rectangle, so the image is cut off, not
        // squeezed. A width of 100 at 0.25 becomes 25, with the right UV a quarter of the way
        // across.
        uv.z = uv.x + (uv.z - uv.x) * amount;
    } else if (style.fill == ImageFill::Vertical) {
        rect.height *= amount;
        uv.w = uv.y + (uv.w - uv.y) * amount;
    } else if (style.fill == ImageFill::Radial) {
        fill = {1, amount};
    }
    // Tested after the fill has shrunk the rectangle. An amount of 0 draws nothing, whatever the
    // kind of fill.
    if (rect.width <= 0 || rect.height <= 0 || amount <= 0) {
        return;
    }
    const Vec2 half{rect.width * 0.5f, rect.height * 0.5f};
    const Vec2 centre{rect.x + half.x, rect.y + half.y};
    // Locals of the unshrunk quad would misplace the radial cut; use the drawn one.
    const Vec2 locals[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    const float angle = style.rotationDegrees * DEG_TO_RAD;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        // Turns each corner about the centre, counterclockwise with y up: 90 degrees takes (1, 0)
        // to (0, 1). The locals themselves stay unrotated.
        corners[i] = centre + Vec2(locals[i].x * c - locals[i].y * s, locals[i].x * s + locals[i].y * c);
    }
    // Texture rows are bottom up: v0 at the bottom edge.
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    // A top colour with zero alpha means no gradient, so a fade to fully transparent can't be
    // asked for this way.
    const Color top = style.gradientTop.a > 0 ? style.gradientTop : style.color;
    const Color colors[4] = {style.color, style.color, top, top};
    // The shape kind travels as a float because it shares one Vec4 with the half size and the
    // corner radius.
    const auto shape = static_cast<float>(style.circle ? OverlayShape::Circle : OverlayShape::Rect);
    AddQuad(corners, uvs, colors, locals, Vec4(half, style.cornerRadius, shape), fill, style.texture);
}

const FontAtlas* OverlayPainter::FontFor(const TextStyle& style) const {
    return style.bold ? _bold : _regular;
}

Vec2 OverlayPainter::MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
    const FontAtlas* font = FontFor(style);
    if (font == nullptr) {
        return {0, 0};
    }
    return TextLayout(*font, utf8, style.size, wrapWidth).Size();
}

void OverlayPainter::DrawText(std::string_view utf8, const Rect2D& box, const TextStyle& style) {
    // DrawTextPass uses the font without a test of its own, so this check has to come first.
    if (FontFor(style) == nullptr || style.color.a <= 0) {
        return;
    }
    if (style.outlineWidth > 0) {
        // Eight offset copies make a cheap outline under the text.
        const float w = style.outlineWidth;
        // The diagonals use 0.7, close to one over the square root of two, so all eight copies sit
        // about the same distance from the text.
        static constexpr Vec2 DIRECTIONS[8] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                               {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        for (const Vec2& d : DIRECTIONS) {
            // Multiplying the alphas makes the outline fade with its text: 0.5 and 0.5 give 0.25.
            DrawTextPass(utf8, box, style, d * w,
                         style.outlineColor.WithAlpha(style.outlineColor.a * style.color.a));
        }
    }
    DrawTextPass(utf8, box, style, {0, 0}, style.color);
}

void OverlayPainter::DrawTextPass(std::string_view utf8, const Rect2D& box, const TextStyle& style,
                                  Vec2 offset, Color color) {
    const FontAtlas& font = *FontFor(style);
    const TextLayout layout(font, utf8, style.size, style.wrap ? box.width : 0);
    const Vec2 size = layout.Size();
    const float scale = layout.Scale();
    float top = box.y + box.height; // y up: lines go down from the top
    if (style.vertical == VAlign::Middle) {
        // Centres the block of lines: a box from 0 to 100 with text 40 high puts the top at 70, so
        // the text spans 70 down to 30.
        top = box.y + (box.height + size.y) * 0.5f;
    } else if (style.vertical == VAlign::Bottom) {
        top = box.y + size.y;
    }
    // Half the room left in a line of style.size after the ascent and descent, which centres the
    // letters in it.
    const float padding = (style.size - (font.Ascent() + font.Descent()) * scale) * 0.5f;
    const Color colors[4] = {color, color, color, color};
    const Vec2 locals[4] = {};
    for (size_t li = 0; li < layout.Lines().size(); ++li) {
        const TextLayout::Line& line = layout.Lines()[li];
        float x = box.x;
        if (style.horizontal == HAlign::Center) {
            x = box.x + (box.width - line.width) * 0.5f;
        } else if (style.horizontal == HAlign::Right) {
            x = box.x + box.width - line.width;
        }
        // With size 20, padding 2 and a scaled ascent of 12, the first baseline is 14 below the
        // top and the second 34.
        const float baseline = top - static_cast<float>(li) * style.size - padding - font.Ascent() * scale;
        for (uint32_t cp : line.codepoints) {
            const GlyphInfo& g = font.Glyph(cp);
            // A glyph without area, such as a space, adds no quad but still moves x on below.
            if (g.size.x > 0 && g.size.y > 0) {
                // Only the drawn left edge is rounded. The running x keeps its fraction, so
                // rounding errors don't add up along the line.
                const float x0 = std::round(x + g.offset.x * scale + offset.x);
                const float yTop = baseline - g.offset.y * scale + offset.y;
                const float x1 = x0 + g.size.x * scale;
                const float yBottom = yTop - g.size.y * scale;
                const Vec2 corners[4] = {{x0, yBottom}, {x1, yBottom}, {x1, yTop}, {x0, yTop}};
                // The atlas is stored top row first, so its v runs down.
                const Vec2 uvs[4] = {{g.uv.x, g.uv.w}, {g.uv.z, g.uv.w}, {g.uv.z, g.uv.y}, {g.uv.x, g.uv.y}};
                AddQuad(corners, uvs, colors, locals, Vec4(0, 0, 0, static_cast<float>(OverlayShape::Glyph)),
                        Vec2(0, 1), font.Texture());
            }
            x += g.advance * scale;
        }
    }
}

void OverlayPainter::PushClip(const Rect2D& rect) {
    // Each entry is already cut to the one beneath it, so AddQuad needs just the top of the stack
    // and a nested clip can't reach outside its parent.
    _clips.push_back(_clips.empty() ? rect : Intersect(_clips.back(), rect));
}

void OverlayPainter::PopClip() {
    // A pop without a matching push does nothing.
    if (!_clips.empty()) {
        _clips.pop_back();
    }
}

} // namespace crowdrig
