#include "ShopContentWorld.h"

#include "engine/render/RenderSystem.h"
#include "game/save/SaveData.h"
#include "tests/support/ScreenshotWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace crowdrig {
namespace {

TEST(ShopScreenshot, FreshSaveAndSecondSkinChosen) {
    test::ScreenshotWindow screen;
    if (!screen.IsOpen()) {
        GTEST_SKIP() << screen.Error();
    }
    ShopContentWorld shop;
    World& world = shop.t.world;
    RenderSystem& render = screen.AddRenderSystem(world);
    render.AddOverlay(*shop.t.ui);
    // The main scene's light: a sky-tinted ambient under the sun.
    test::ApplyMeadowSky(render.Settings());
    render.Settings().ambientColor = Color::FromHex(0x8FA8C8);
    shop.Build();
    ASSERT_NE(shop.window, nullptr);
    shop.t.Data().StoredCoin = 1250;
    render.SetCaptureFrames(true);
    // A fresh save (the second skin locked), then both unlocked with the second chosen.
    struct Shot {
        std::vector<int32_t> unlocked;
        int32_t current;
        const char* file;
        int guitar; // -1: the character tab as the game shows it; else that guitar on the turntable
    };
    const Shot shots[] = {{{0}, 0, "skin-shop-fresh.png", -1},
                          {{0, 1}, 1, "skin-shop.png", -1},
                          {{0, 1}, 1, "skin-shop-guitar.png", 1}};
    for (const Shot& shot : shots) {
        shop.t.Data().UnlockedCharSkins = shot.unlocked;
        shop.t.Data().CurrentCharSkinIndex = shot.current;
        shop.manager->SetWindowVisible(WindowType::SkinShop, true, 0.3f, 0);
        world.TickSeconds(0.6f);
        if (shot.guitar >= 0) {
            shop.window->OnClickTabButton(1);
            shop.window->SkinDisplay()->SetSkinModel(SkinType::Guitar, shot.guitar, false);
            world.TickSeconds(0.3f);
        }
        const auto file = test::ScreenshotWindow::ShotFile(shot.file);
        render.RequestScreenshot(file);
        world.Tick();
        ASSERT_GT(render.CapturedSize().x, 0);
        EXPECT_TRUE(std::filesystem::exists(file));
        shop.manager->SetWindowVisible(WindowType::SkinShop, false, 0, 0);
        world.Tick();
    }
    render.RemoveOverlay(*shop.t.ui);
}

} // namespace
} // namespace crowdrig
