/*
 * Draws the UI pictures in code and turns them into textures for a world. Each Paint function maps
 * a point of the unit square, with y pointing up, to a colour; Rasterise samples it into RGBA
 * bytes, Drawn keeps the result for the whole process, and UiIcons::Of uploads the pictures to the
 * world's renderer. A new icon needs an enum value, a higher UI_ICON_COUNT and a case in
 * Rasterise, as calling the empty painter would throw.
 */
#include "content/ui/UiIcons.h"

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace crowdrig {

namespace {

constexpr float PI = 3.14159265f;
// Nine samples per pixel, so the edge of an opaque shape gets alpha in steps of one ninth.
constexpr int SAMPLES = 3; // per axis, for smooth edges

const Color GOLD = Color::FromHex(0xFFD60A);
const Color GOLD_RIM = Color::FromHex(0xE0A800);
const Color GOLD_DEEP = Color::FromHex(0xF0B400);
const Color GOLD_LIGHT = Color::FromHex(0xFFEB70);
const Color GREEN = Color::FromHex(0x30D158);
const Color TRACK_OFF = Color::FromHex(0xC7C7CC);

/// Paints `top` over `base` (straight alpha).
Color Over(const Color& base, const Color& top) {
    const float a = top.a + base.a * (1 - top.a);
    // Two fully clear colours would otherwise lead to a division by zero below.
    if (a <= 0) {
        return COLOR_CLEAR;
    }
    // Each channel is weighted by its share of the final alpha. White at 0.45 over an opaque
    // colour gives 0.45 + 0.55 * base, with alpha 1.
    auto mix = [&](float t, float b) { return (t * top.a + b * base.a * (1 - top.a)) / a; };
    return {mix(top.r, base.r), mix(top.g, base.g), mix(top.b, base.b), a};
}

// Projects p onto the segment, clamps to its ends and compares the distance with r, which gives
// the round caps. The points a and b must differ, because the projection divides by the squared
// length between them.
bool InCapsule(Vec2 p, Vec2 a, Vec2 b, float r) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) <= r;
}

// Shrinks the box by r and measures the distance to what is left, so r must not exceed half the
// shorter side. In a unit box with r = 0.2 the corner (1, 1) gives q = (0.2, 0.2) and a distance
// of 0.28, which is outside.
bool InRoundedBox(Vec2 p, Vec2 min, Vec2 max, float r) {
    const Vec2 c = (min + max) * 0.5f;
    const Vec2 half = (max - min) * 0.5f - Vec2(r);
    const Vec2 q = glm::abs(p - c) - half;
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) <= r;
}

// Counts the edges crossed by a ray from p towards larger x; an odd count means inside, which also
// works for the concave star. The strict comparison on both ends counts a shared corner once and
// skips horizontal edges, so the division never meets a zero height.
bool InPolygon(Vec2 p, const std::vector<Vec2>& poly) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x) {
            inside = !inside;
        }
    }
    return inside;
}

std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and goes on in steps of 36 degrees, even points on the outer radius
        // and odd ones on the inner.
        const float angle = PI / 2 + static_cast<float>(i) * PI / 5;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(c + Vec2(std::cos(angle), std::sin(angle)) * r);
    }
    return points;
}

Color PaintCoin(Vec2 p) {
    const float r = glm::length(p - Vec2(0.5f));
    Color c = COLOR_CLEAR;
    if (r <= 0.48f) {
        c = GOLD_RIM;
    }
    if (r <= 0.40f) {
        c = GOLD;
        if (r >= 0.31f && r <= 0.34f) {
            c = GOLD_DEEP;
        }
        // Kept between calls, since a 128 × 128 picture calls the painter 128 * 128 * 9 = 147456
        // times.
        static const std::vector<Vec2> star = StarPoints({0.5f, 0.49f}, 0.22f, 0.095f);
        if (InPolygon(p, star)) {
            c = GOLD_DEEP;
        }
        // A soft highlight on the upper left.
        if (glm::length(p - Vec2(0.56f, 0.44f)) > 0.40f) {
            c = Over(c, COLOR_WHITE.WithAlpha(0.45f));
        }
    }
    return c;
}

Color PaintGear(Vec2 p) {
    const Vec2 d = p - Vec2(0.5f);
    const float r = glm::length(d);
    if (r <= 0.13f) {
        return COLOR_CLEAR;
    }
    if (r <= 0.33f) {
        return COLOR_WHITE;
    }
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * PI / 4;
        // Turns the point back by the tooth's angle instead of turning the tooth. For k = 2 the
        // point d = (0, 0.4) becomes (0.4, 0) and hits the box. The box starts at 0.25, inside the
        // disc of 0.33, so no gap opens at the root of a tooth.
        const Vec2 local{d.x * std::cos(a) + d.y * std::sin(a), -d.x * std::sin(a) + d.y * std::cos(a)};
        if (InRoundedBox(local, {0.25f, -0.075f}, {0.46f, 0.075f}, 0.03f)) {
            return COLOR_WHITE;
        }
    }
    return COLOR_CLEAR;
}

Color PaintReload(Vec2 p) {
    const Vec2 d = p - Vec2(0.5f);
    const float r = glm::length(d);
    float angle = std::atan2(d.y, d.x) * 180 / PI;
    // atan2 returns negative angles for the lower half. Moved to 0..360, -90 becomes 270 and
    // passes the test below, which leaves only 0 to 70 degrees open.
    if (angle < 0) {
        angle += 360;
    }
    if (r >= 0.23f && r <= 0.35f && angle >= 70) {
        return COLOR_WHITE;
    }
    // The arrow head at the open end, pointing into the gap.
    if (InPolygon(
            p, {{0.5f + 0.29f, 0.5f + 0.20f}, {0.5f + 0.10f, 0.5f - 0.02f}, {0.5f + 0.48f, 0.5f - 0.02f}})) {
        return COLOR_WHITE;
    }
    return COLOR_CLEAR;
}

Color PaintSwitch(Vec2 p, bool on, float aspect) {
    // p.x spans the wider side: work in units of the height.
    const Vec2 q{p.x * aspect, p.y};
    const float h = 1.0f;
    const float w = aspect;
    Color c = COLOR_CLEAR;
    if (InCapsule(q, {h * 0.5f, 0.5f}, {w - h * 0.5f, 0.5f}, 0.46f)) {
        c = on ? GREEN : TRACK_OFF;
    }
    // In units of the height the picture is 192 / 112 = 1.71 wide, so the knob sits at x = 0.5
    // when off and 1.21 when on, the centres of the track's round ends.
    const Vec2 knob{on ? w - h * 0.5f : h * 0.5f, 0.5f};
    // The knob's shadow is slightly larger and 0.04 lower, and is painted first so that the knob
    // covers its middle.
    if (glm::length(q - knob - Vec2(0, -0.04f)) <= 0.39f) {
        c = Over(c, COLOR_BLACK.WithAlpha(0.18f));
    }
    if (glm::length(q - knob) <= 0.37f) {
        c = COLOR_WHITE;
    }
    return c;
}

Color PaintLock(Vec2 p) {
    Color c = COLOR_CLEAR;
    const Vec2 shackle{0.5f, 0.56f};
    const float r = glm::length(p - shackle);
    if (p.y >= shackle.y && r >= 0.13f && r <= 0.21f) {
        c = COLOR_WHITE;
    }
    // The straight legs continue the half ring: 0.5 - 0.21 = 0.29 to 0.5 - 0.13 = 0.37, and the
    // mirror image on the right. They run down to 0.45, below the body's top edge at 0.52, so the
    // parts join.
    if (p.y < shackle.y && p.y > 0.45f &&
        ((p.x >= 0.29f && p.x <= 0.37f) || (p.x >= 0.63f && p.x <= 0.71f))) {
        c = COLOR_WHITE;
    }
    if (InRoundedBox(p, {0.22f, 0.10f}, {0.78f, 0.52f}, 0.07f)) {
        c = COLOR_WHITE;
        // The keyhole, a circle with a slot beneath, is cut after the body is filled; the other
        // way round the body would close it.
        if (glm::length(p - Vec2(0.5f, 0.34f)) <= 0.055f ||
            InRoundedBox(p, {0.475f, 0.19f}, {0.525f, 0.34f}, 0.02f)) {
            c = COLOR_CLEAR;
        }
    }
    return c;
}

Color PaintClose(Vec2 p) {
    const bool a = InCapsule(p, {0.25f, 0.25f}, {0.75f, 0.75f}, 0.075f);
    const bool b = InCapsule(p, {0.25f, 0.75f}, {0.75f, 0.25f}, 0.075f);
    return a || b ? COLOR_WHITE : COLOR_CLEAR;
}

Color PaintStar(Vec2 p) {
    // The centre is below the middle because a star reaches less far down than up: its top is at
    // 0.95 and its lower tips at about 0.47 - 0.48 * 0.81 = 0.08.
    static const std::vector<Vec2> star = StarPoints({0.5f, 0.47f}, 0.48f, 0.21f);
    return InPolygon(p, star) ? COLOR_WHITE : COLOR_CLEAR;
}

Color PaintRays(Vec2 p) {
    const Vec2 d = p - Vec2(0.5f);
    const float r = glm::length(d);
    // Also keeps the base of the power below positive; a negative one would give NaN.
    if (r >= 0.5f) {
        return COLOR_CLEAR;
    }
    // fmod keeps the sign, so negative angles would all pass the test below and fill the sectors.
    // Adding 360, a multiple of 30, leaves the twelve rays where they are.
    float angle = std::atan2(d.y, d.x) * 180 / PI + 360;
    const float fade = std::pow(1 - r / 0.5f, 0.8f);
    Color c = COLOR_CLEAR;
    if (std::fmod(angle, 30.0f) < 14.0f) {
        c = GOLD_LIGHT.WithAlpha(0.85f * fade);
    }
    const float glow = std::max(0.0f, 1 - r / 0.28f);
    return Over(c, COLOR_WHITE.WithAlpha(0.8f * glow * glow));
}

Color PaintShine(Vec2 p) {
    // 1 in the middle and 0 at both sides. Squaring softens the fall: at x = 0.25 it is 0.5,
    // giving an alpha of 0.6 * 0.25 = 0.15. Nothing depends on y, so a few rows are enough.
    const float across = 1 - std::abs(p.x - 0.5f) * 2;
    return COLOR_WHITE.WithAlpha(0.6f * across * across);
}

Color PaintVibrate(Vec2 p) {
    if (InRoundedBox(p, {0.35f, 0.16f}, {0.65f, 0.84f}, 0.08f) &&
        !InRoundedBox(p, {0.40f, 0.25f}, {0.60f, 0.75f}, 0.03f)) {
        return COLOR_WHITE;
    }
    // Two bars on each side, the outer one shorter, mirrored by the sign.
    for (float side : {-1.0f, 1.0f}) {
        if (InCapsule(p, {0.5f + side * 0.25f, 0.38f}, {0.5f + side * 0.25f, 0.62f}, 0.035f) ||
            InCapsule(p, {0.5f + side * 0.37f, 0.43f}, {0.5f + side * 0.37f, 0.57f}, 0.035f)) {
            return COLOR_WHITE;
        }
    }
    return COLOR_CLEAR;
}

Color PaintSpeaker(Vec2 p) {
    if (InRoundedBox(p, {0.14f, 0.38f}, {0.34f, 0.62f}, 0.03f) ||
        InPolygon(p, {{0.30f, 0.38f}, {0.54f, 0.18f}, {0.54f, 0.82f}, {0.30f, 0.62f}})) {
        return COLOR_WHITE;
    }
    const Vec2 d = p - Vec2(0.54f, 0.5f);
    const float r = glm::length(d);
    // The absolute angle makes one limit serve above and below the axis. The arcs are centred on
    // the wide end of the cone.
    const float angle = std::abs(std::atan2(d.y, d.x)) * 180 / PI;
    if (d.x > 0 && ((r >= 0.14f && r <= 0.20f && angle <= 50) || (r >= 0.27f && r <= 0.33f && angle <= 45))) {
        return COLOR_WHITE;
    }
    return COLOR_CLEAR;
}

Color PaintPlay(Vec2 p) {
    return InPolygon(p, {{0.28f, 0.16f}, {0.84f, 0.5f}, {0.28f, 0.84f}}) ? COLOR_WHITE : COLOR_CLEAR;
}

Color PaintNext(Vec2 p) {
    // Both strokes end in (0.70, 0.50), where their round caps merge into the tip.
    const bool upper = InCapsule(p, {0.40f, 0.80f}, {0.70f, 0.50f}, 0.09f);
    const bool lower = InCapsule(p, {0.40f, 0.20f}, {0.70f, 0.50f}, 0.09f);
    return upper || lower ? COLOR_WHITE : COLOR_CLEAR;
}

} // namespace

std::vector<uint8_t> UiIcons::Rasterise(UiIcon icon, int& width, int& height) {
    width = 128;
    height = 128;
    std::function<Color(Vec2)> paint;
    switch (icon) {
    case UiIcon::Coin:
        paint = PaintCoin;
        break;
    case UiIcon::Gear:
        paint = PaintGear;
        break;
    case UiIcon::Reload:
        paint = PaintReload;
        break;
    case UiIcon::SwitchOn:
    case UiIcon::SwitchOff:
        width = 192;
        height = 112;
        // The ratio must match the width and height set above, or the knob and the round ends are
        // stretched.
        paint = [on = icon == UiIcon::SwitchOn](Vec2 p) { return PaintSwitch(p, on, 192.0f / 112.0f); };
        break;
    case UiIcon::Lock:
        paint = PaintLock;
        break;
    case UiIcon::Close:
        paint = PaintClose;
        break;
    case UiIcon::Star:
        paint = PaintStar;
        break;
    case UiIcon::Rays:
        width = 256;
        height = 256;
        paint = PaintRays;
        break;
    case UiIcon::Vibrate:
        paint = PaintVibrate;
        break;
    case UiIcon::Speaker:
        paint = PaintSpeaker;
        break;
    case UiIcon::Play:
        paint = PaintPlay;
        break;
    case UiIcon::Next:
        paint = PaintNext;
        break;
    case UiIcon::Shine:
        width = 32;
        height = 8;
        paint = PaintShine;
        break;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const Vec2 p{(static_cast<float>(x) + (sx + 0.5f) / SAMPLES) / static_cast<float>(width),
                                 (static_cast<float>(y) + (sy + 0.5f) / SAMPLES) /
                                     static_cast<float>(height)};
                    const Color c = paint(p);
                    // Colours are summed weighted by alpha and divided by it afterwards, so clear
                    // samples do not tint the edge. With 3 of 9 samples white, the colour stays
                    // 255 and only alpha falls to a third, 85.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            // Row 0 holds the smallest y, so the rows run from the bottom of the picture to the
            // top.
            uint8_t* out = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            const float n = SAMPLES * SAMPLES;
            auto byte = [](float v) {
                return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
            };
            out[0] = byte(a > 0 ? r / a : 0);
            out[1] = byte(a > 0 ? g / a : 0);
            out[2] = byte(a > 0 ? b / a : 0);
            out[3] = byte(a / n);
        }
    }
    return pixels;
}

namespace {

struct Picture {
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
};

/// The pictures are the same for every world of the process: each is drawn once.
const Picture& Drawn(UiIcon icon) {
    static std::array<Picture, UI_ICON_COUNT> pictures;
    Picture& p = pictures[static_cast<size_t>(icon)];
    // Empty pixels mean not drawn yet, as Rasterise never returns an empty picture. The array does
    // not move its elements, so returned references stay valid.
    if (p.pixels.empty()) {
        p.pixels = UiIcons::Rasterise(icon, p.width, p.height);
    }
    return p;
}

} // namespace

UiIcons& UiIcons::Of(World& world) {
    UiIcons* found = world.GetSystem<UiIcons>();
    UiIcons& icons = found != nullptr ? *found : world.AddSystem<UiIcons>();
    // A renderer added after the first call still gets its textures.
    RenderSystem* render = world.GetSystem<RenderSystem>();
    // Without a renderer the icons are returned without textures and a later call tries again;
    // once they exist, further calls skip the upload.
    if (render == nullptr || icons.HasTextures()) {
        return icons;
    }
    // A headless run keeps no pixels: it needs the ids only, not the drawing.
    const bool headless = dynamic_cast<NullRenderBackend*>(&render->Backend()) != nullptr;
    for (int i = 0; i < UI_ICON_COUNT; ++i) {
        const UiIcon icon = static_cast<UiIcon>(i);
        // The conditional yields a Picture by value, so p refers to a temporary that lives to the
        // end of this pass, long enough for the upload.
        const Picture& p = headless ? Picture{} : Drawn(icon);
        // A headless picture has size 0 × 0, which is raised to 1 × 1 and passed without pixels.
        icons._sprites[static_cast<size_t>(i)].texture = render->CreateTexture(
            std::max(p.width, 1), std::max(p.height, 1), 4, headless ? nullptr : p.pixels.data());
    }
    return icons;
}

} // namespace crowdrig
