#include "ShopContentWorld.h"

#include "engine/render/GlRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/save/SaveData.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <filesystem>

namespace crowdrig {
namespace {

TEST(ShopScreenshot, SkinShopWithTheSecondSkinChosen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    std::string error;
    auto window = Window::Create({.visible = false}, error);
    if (window == nullptr) {
        GTEST_SKIP() << error;
    }
    auto backend = GlRenderBackend::Create(*window, error);
    if (backend == nullptr) {
        GTEST_SKIP() << error;
    }
    {
        ShopContentWorld shop;
        World& world = shop.t.world;
        RenderSystem& render = world.AddSystem<RenderSystem>(std::move(backend));
        render.AddOverlay(*shop.t.ui);
        render.Settings().ambientColor = Color::FromHex(0x8FA8C8);
        shop.Build();
        ASSERT_NE(shop.window, nullptr);
        shop.t.Data().UnlockedCharSkins = {0, 1};
        shop.t.Data().CurrentCharSkinIndex = 1;
        shop.t.Data().StoredCoin = 1250;
        shop.manager->SetWindowVisible(WindowType::SkinShop, true, 0.3f, 0);
        render.SetCaptureFrames(true);
        world.TickSeconds(0.6f);
        const auto file = std::filesystem::path(CROWDRIG_SOURCE_DIR) / "build" / "skin-shop.png";
        std::filesystem::create_directories(file.parent_path());
        render.RequestScreenshot(file);
        world.Tick();
        ASSERT_GT(render.CapturedSize().x, 0);
        EXPECT_TRUE(std::filesystem::exists(file));
        render.RemoveOverlay(*shop.t.ui);
    }
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

} // namespace
} // namespace crowdrig
