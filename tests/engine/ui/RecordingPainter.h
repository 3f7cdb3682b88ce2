/*
 * Replaces a real painter in tests by storing quads and text labels in two lists instead of
 * drawing them, so the order between a quad and a label is not kept.
 */
#pragma once
#include "engine/render/Painter2D.h"

#include <string>
#include <vector>

namespace crowdrig {

/// A painter that keeps what it was asked to draw. Text measures chars × size × 0.5 wide.
class RecordingPainter final : public Painter2D {
public:
    struct Quad {
        Rect2D rect;
        QuadStyle style;
    };
    struct Label {
        std::string text;
        Rect2D box;
        TextStyle style;
    };

    explicit RecordingPainter(Vec2 screen = {1080, 1920}) : _screen(screen) {}
    Vec2 ScreenSize() const override { return _screen; }
    void DrawQuad(const Rect2D& rect, const QuadStyle& style) override { quads.push_back({rect, style}); }
    void DrawText(std::string_view utf8, const Rect2D& box, const TextStyle& style) override {
        labels.push_back({std::string(utf8), box, style});
    }
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) override {
        // The length is in bytes, so a multi-byte character counts more than once, and wrapWidth
        // has no effect: "abcd" at size 20 gives 40 × 20.
        return {static_cast<float>(utf8.size()) * style.size * 0.5f, style.size};
    }
    void PushClip(const Rect2D& rect) override { ++clips; }
    void PopClip() override { --clips; }

    std::vector<Quad> quads;
    std::vector<Label> labels;
    // Current clip depth, zero again once pushes and pops balance.
    int clips = 0;

private:
    Vec2 _screen;
};

} // namespace crowdrig
