#pragma once
#include "engine/render/Painter2D.h"
#include "engine/render/detail/OverlayFrame.h"

#include <vector>

namespace crowdrig {

class FontAtlas;

/// Painter2D that records quads and glyphs into an overlay frame for a backend to draw.
/// Without a font, text is measured and drawn as nothing (headless runs without fonts).
class OverlayPainter final : public Painter2D {
public:
    OverlayPainter(OverlayFrame& frame, const FontAtlas* regular, const FontAtlas* bold);

    Vec2 ScreenSize() const override { return _frame.screenSize; }
    void DrawQuad(const Rect2D& rect, const QuadStyle& style) override;
    void DrawText(std::string_view utf8, const Rect2D& box, const TextStyle& style) override;
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth = 0) override;
    void PushClip(const Rect2D& rect) override;
    void PopClip() override;

private:
    const FontAtlas* FontFor(const TextStyle& style) const;
    void DrawTextPass(std::string_view utf8, const Rect2D& box, const TextStyle& style, Vec2 offset,
                      Color color);
    /// Appends six vertices, starting a new command when the texture or clip changes.
    void AddQuad(const Vec2 corners[4], const Vec2 uvs[4], const Color colors[4], const Vec2 locals[4],
                 Vec4 shape, Vec2 fill, TextureId texture);

    OverlayFrame& _frame;
    const FontAtlas* _regular;
    const FontAtlas* _bold;
    std::vector<Rect2D> _clips;
};

} // namespace crowdrig
