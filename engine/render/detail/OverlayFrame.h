#pragma once
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Rect2D.h"
#include "engine/render/TextureId.h"

#include <cstdint>
#include <vector>

namespace crowdrig {

/// Shape kinds the overlay shader tells apart.
enum class OverlayShape : int { Rect = 0, Circle = 1, Glyph = 2 };

/// One corner of a 2D quad. `local` is the offset from the quad's centre in pixels, which the
/// shader needs for rounded corners, circles and radial fills.
struct OverlayVertex {
    Vec2 position{0};
    Vec2 uv{0};
    Color color;
    Vec2 local{0};
    Vec4 shape{0};   // half width, half height, corner radius, OverlayShape
    Vec2 fill{0, 1}; // 1 for a radial fill, then the amount
};

/// A run of triangles with one texture and one clip rectangle.
struct OverlayCommand {
    TextureId texture;
    bool clipped = false;
    Rect2D clip;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

struct OverlayFrame {
    Vec2 screenSize{0};
    std::vector<OverlayVertex> vertices;
    std::vector<OverlayCommand> commands;

    void Clear() {
        vertices.clear();
        commands.clear();
    }
};

} // namespace crowdrig
