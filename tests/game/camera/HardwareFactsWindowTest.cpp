#include "game/camera/GPURating.h"
#include "game/camera/HardwareFacts.h"

#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace crowdrig {
namespace {

TEST(HardwareFactsWindowTest, TheGlDriverNamesTheGraphicsDeviceAndItsShaderLevel) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    std::string error;
    auto window = Window::Create({.visible = false}, error);
    if (window == nullptr) {
        GTEST_SKIP() << error;
    }
    const HardwareFacts facts = HardwareFacts::Current();
    EXPECT_FALSE(facts.gpuModel.empty());
    EXPECT_GE(facts.gpuShaderLevel, 40); // a GL 3.3 core context at least
    const GPURating rating = GPURating::Rate(facts.gpuId, facts.gpuModel, facts.gpuMultiThreaded,
                                             facts.gpuShaderLevel, facts.gpuMemoryMB);
    EXPECT_GE(rating.rank, DeviceRank::LOW_END);
    RecordProperty("gpu", facts.gpuModel + ", shader level " + std::to_string(facts.gpuShaderLevel) + ", " +
                              std::to_string(facts.gpuMemoryMB) + " MB");
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

} // namespace
} // namespace crowdrig
