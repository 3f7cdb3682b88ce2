/*
 * Paints the character skins' faces in memory and turns them into textures. Each shape on the
 * canvas is a signed distance function passed to Fill, which converts distance into pixel coverage
 * and lets Blend mix the colour in. Later shapes cover earlier ones, so the order of calls in
 * CharSkinIcon is the layering: hair, outline, face, then features. Upload comes last and hands
 * the finished pixels to the renderer.
 */
#include "content/shop/ShopIcons.h"

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace crowdrig {

namespace {

/// A square RGBA picture with a few anti-aliased shapes, drawn over one another.
class Canvas2D {
public:
    // Four bytes per pixel, all zero, so the picture starts fully transparent.
    explicit Canvas2D(int size) : _size(size), _pixels(static_cast<size_t>(size * size * 4), 0) {}

    /// Coverage of each pixel by `inside` (a signed distance in pixels, negative inside).
    template <class F> void Fill(Color color, F distance) {
        for (int y = 0; y < _size; ++y) {
            for (int x = 0; x < _size; ++x) {
                // Sampled at the pixel's centre. A distance of -0.5 or less gives full coverage, 0
                // gives half and 0.5 or more none, which spreads an edge over one pixel.
                const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f) * color.a;
                if (coverage > 0) {
                    Blend(x, y, color, coverage);
                }
            }
        }
    }
    void Circle(Color color, float cx, float cy, float r) {
        Fill(color, [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; });
    }
    void Ring(Color color, float cx, float cy, float r, float width) {
        Fill(color,
             [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - r) - width * 0.5f; });
    }
    void RoundedBox(Color color, float x0, float y0, float x1, float y1, float radius) {
        Fill(color, [=](float x, float y) {
            // Half the box, less its radius. For a box from 0,0 to 20,10 with radius 2, hx is 8
            // and hy is 3; at the centre qx is -8 and qy is -3, so the result is 0 - 3 - 2 = -5,
            // the depth below the nearest side.
            const float hx = (x1 - x0) * 0.5f - radius;
            const float hy = (y1 - y0) * 0.5f - radius;
            const float qx = std::abs(x - (x0 + x1) * 0.5f) - hx;
            const float qy = std::abs(y - (y0 + y1) * 0.5f) - hy;
            return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
                   radius;
        });
    }
    /// A triangle, by its three corners.
    void Triangle(Color color, Vec2 a, Vec2 b, Vec2 c) {
        Fill(color, [=](float x, float y) {
            const Vec2 p{x, y};
            auto edge = [&](Vec2 u, Vec2 v) {
                const Vec2 e = v - u;
                // Unit length keeps the result in pixels, as Fill expects. The corners must
                // differ, since an edge of zero length has no direction to normalise.
                const Vec2 n = glm::normalize(Vec2(e.y, -e.x));
                return glm::dot(p - u, n);
            };
            // Inside is the side all three edges agree on, whichever way the corners run.
            const float e0 = edge(a, b);
            const float e1 = edge(b, c);
            const float e2 = edge(c, a);
            return std::min(std::max({e0, e1, e2}), std::max({-e0, -e1, -e2}));
        });
    }

    /// Drawn with rows from the top; textures take their first row at the bottom.
    TextureId Upload(World& world) const {
        RenderSystem* render = world.GetSystem<RenderSystem>();
        if (render == nullptr) {
            return {};
        }
        std::vector<uint8_t> flipped(_pixels.size());
        const size_t row = static_cast<size_t>(_size) * 4;
        for (size_t y = 0; y < static_cast<size_t>(_size); ++y) {
            // For 128 rows, row 0 is copied to row 127.
            std::copy_n(&_pixels[y * row], row, &flipped[(static_cast<size_t>(_size) - 1 - y) * row]);
        }
        return render->CreateTexture(_size, _size, 4, flipped.data());
    }

private:
    void Blend(int x, int y, Color color, float coverage) {
        uint8_t* p = &_pixels[static_cast<size_t>((y * _size + x) * 4)];
        const float srcA = coverage;
        const float dstA = p[3] / 255.0f;
        // Colours are stored unmultiplied, so the mix is divided by the resulting alpha. Half
        // coverage over an empty pixel gives alpha 0.5 and the colour (c * 0.5) / 0.5 = c, so soft
        // edges do not darken.
        const float outA = srcA + dstA * (1 - srcA);
        const float channels[3] = {color.r, color.g, color.b};
        for (int i = 0; i < 3; ++i) {
            const float dst = p[i] / 255.0f;
            const float out = outA > 0 ? (channels[i] * srcA + dst * dstA * (1 - srcA)) / outA : 0;
            p[i] = static_cast<uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255));
        }
        p[3] = static_cast<uint8_t>(std::lround(outA * 255));
    }

    int _size;
    std::vector<uint8_t> _pixels;
};

const Color INK = Color::FromHex(0x1C1C1E);

} // namespace

Sprite ShopIcons::CharSkinIcon(World& world, CharSkin skin) {
    // Rows run from the top of the picture.
    const auto s = static_cast<float>(ICON_SIZE);
    Canvas2D canvas(ICON_SIZE);
    const bool punk = skin == CharSkin::PunkGuy;
    const Color body = punk ? Color::FromHex(0xAF52DE) : Color::FromHex(0xFFD60A);
    const float cx = s * 0.5f;
    const float cy = s * 0.56f;
    const float r = s * 0.36f;
    if (punk) {
        const Color pink = Color::FromHex(0xFF2D92);
        for (int i = 0; i < 3; ++i) {
            const float x = cx + (static_cast<float>(i) - 1) * s * 0.14f;
            // With s = 128 the face's top is at 25.6: the middle tip reaches row 0 and the outer
            // two stop near row 9. The feet lie inside the face, which is drawn over them next.
            const float tip = cy - r - s * (i == 1 ? 0.2f : 0.13f);
            canvas.Triangle(pink, {x - s * 0.08f, cy - r * 0.7f}, {x + s * 0.08f, cy - r * 0.7f}, {x, tip});
        }
    }
    // A larger ink disc under the body leaves a 4-pixel outline.
    canvas.Circle(INK, cx, cy, r + 4);
    canvas.Circle(body, cx, cy, r);
    const float eyeY = cy - r * 0.12f;
    if (punk) {
        // Angry brows over the eyes.
        canvas.Triangle(INK, {cx - r * 0.62f, eyeY - r * 0.42f}, {cx - r * 0.12f, eyeY - r * 0.2f},
                        {cx - r * 0.6f, eyeY - r * 0.3f});
        canvas.Triangle(INK, {cx + r * 0.62f, eyeY - r * 0.42f}, {cx + r * 0.12f, eyeY - r * 0.2f},
                        {cx + r * 0.6f, eyeY - r * 0.3f});
    }
    canvas.Circle(INK, cx - r * 0.36f, eyeY, r * 0.11f);
    canvas.Circle(INK, cx + r * 0.36f, eyeY, r * 0.11f);
    if (punk) {
        canvas.RoundedBox(INK, cx - r * 0.3f, cy + r * 0.36f, cx + r * 0.3f, cy + r * 0.46f, r * 0.05f);
    } else {
        // A smile: the lower half of a ring.
        canvas.Fill(INK, [=](float x, float y) {
            // Rows grow downward. Taking the larger of the ring's distance and the distance to the
            // cut line keeps only what lies in both.
            const float ring = std::abs(std::hypot(x - cx, y - (cy + r * 0.1f)) - r * 0.42f) - r * 0.06f;
            return y < cy + r * 0.22f ? std::max(ring, cy + r * 0.22f - y) : ring;
        });
    }
    return Sprite{canvas.Upload(world)};
}

} // namespace crowdrig
