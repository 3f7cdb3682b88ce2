/*
 * Checks the UI icons in two ways: by sampling their rasterised pixels, and by asking worlds with
 * and without a renderer for their sprites. For the pixels, each case names one point that must be
 * painted in a certain colour and one that must stay clear. The points are fractions of the
 * picture, so the cases do not depend on its size.
 */
#include "content/ui/UiIcons.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/WorldBuilder.h"

#include <gtest/gtest.h>

#include <array>

namespace crowdrig {
namespace {

struct Pixel {
    uint8_t r, g, b, a;
};

Pixel At(const std::vector<uint8_t>& rgba, int width, int height, float u, float v) {
    // The min keeps u = 1 inside the picture: at a width of 128, u = 0.5 gives column 64 and u = 1
    // gives 127 instead of 128.
    const int x = std::min(width - 1, static_cast<int>(u * static_cast<float>(width)));
    const int y = std::min(height - 1, static_cast<int>(v * static_cast<float>(height)));
    // Rows follow one another with four bytes a pixel. At a width of 64, the pixel x = 3, y = 2
    // starts at (2 * 64 + 3) * 4 = 524.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(UiIconsTest, EachPictureHasItsShapeWhereItShouldBe) {
    // (icon, a point that is painted, its expected colour family, a point that stays clear)
    enum class Kind { White, Gold, Green, Grey };
    struct Case {
        UiIcon icon;
        Vec2 painted;
        Kind kind;
        Vec2 clear;
    };
    // SwitchOff is listed twice, once for its track and once for its white knob.
    const Case cases[] = {
        {UiIcon::Coin, {0.5f, 0.2f}, Kind::Gold, {0.02f, 0.02f}},       // face of the coin, not the corner
        {UiIcon::Gear, {0.5f, 0.75f}, Kind::White, {0.5f, 0.5f}},       // the ring, not the hole
        {UiIcon::Reload, {0.2f, 0.5f}, Kind::White, {0.5f, 0.5f}},      // the arc, not its centre
        {UiIcon::SwitchOn, {0.2f, 0.5f}, Kind::Green, {0.01f, 0.02f}},  // lit track, knob on the right
        {UiIcon::SwitchOff, {0.8f, 0.5f}, Kind::Grey, {0.01f, 0.02f}},  // grey track, knob on the left
        {UiIcon::SwitchOff, {0.2f, 0.5f}, Kind::White, {0.99f, 0.98f}}, //
        {UiIcon::Lock, {0.3f, 0.3f}, Kind::White, {0.5f, 0.36f}},       // the body, not the keyhole
        {UiIcon::Close, {0.5f, 0.5f}, Kind::White, {0.5f, 0.15f}},      //
        {UiIcon::Star, {0.5f, 0.5f}, Kind::White, {0.05f, 0.05f}},      //
        {UiIcon::Play, {0.45f, 0.5f}, Kind::White, {0.9f, 0.9f}},       //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.icon));
        int width = 0;
        int height = 0;
        const std::vector<uint8_t> rgba = UiIcons::Rasterise(c.icon, width, height);
        // Has to hold before At is called, since At indexes the bytes from width and height
        // without checking the vector's size.
        ASSERT_EQ(rgba.size(), static_cast<size_t>(width) * height * 4);
        const Pixel on = At(rgba, width, height, c.painted.x, c.painted.y);
        EXPECT_GT(on.a, 240);
        switch (c.kind) {
        case Kind::White:
            // The bytes are added as ints, so the sum does not wrap at 255. Pure white gives 765,
            // which leaves 25 for blending.
            EXPECT_GT(on.r + on.g + on.b, 740);
            break;
        case Kind::Gold:
            EXPECT_GT(on.r, 240);
            EXPECT_GT(on.g, 170);
            EXPECT_LT(on.b, 120);
            break;
        case Kind::Green:
            EXPECT_GT(on.g, 180);
            EXPECT_LT(on.r, 100);
            break;
        case Kind::Grey:
            // Grey means red and blue nearly equal; the limit of 230 tells it from the white knob.
            EXPECT_NEAR(on.r, on.b, 10);
            EXPECT_LT(on.r, 230);
            break;
        }
        EXPECT_LT(At(rgba, width, height, c.clear.x, c.clear.y).a, 10);
    }
}

TEST(UiIconsTest, ARendererGetsTexturesAndABareWorldGetsNone) {
    World bare;
    EXPECT_FALSE(UiIcons::Of(bare).HasTextures());
    // Asking for a sprite is allowed without a renderer and gives an empty one.
    EXPECT_FALSE(UiIcons::Of(bare).Get(UiIcon::Coin));

    World drawn;
    // The null backend is enough for the icons to get their textures.
    WorldBuilder(drawn).Render(std::make_unique<NullRenderBackend>());
    const UiIcons& icons = UiIcons::Of(drawn);
    EXPECT_TRUE(icons.Get(UiIcon::SwitchOn));
    EXPECT_FALSE(icons.Get(UiIcon::SwitchOn) == icons.Get(UiIcon::SwitchOff));
    EXPECT_EQ(&UiIcons::Of(drawn), &icons); // made once per world
}

} // namespace
} // namespace crowdrig
