#pragma once
#include "content/battle/BattleContent.h"
#include "content/stage/StageContent.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/settings/GameSetting.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace crowdrig {

inline const std::filesystem::path SHIPPED_ASSETS = test::ShippedAssets();

/// A small headless world with the systems a stage uses (physics, tweens, rendering, recording
/// device services), bound for the game's statics, with the battle and stage templates of an
/// assets folder registered and its settings loaded.
class StageTestRuntime {
public:
    explicit StageTestRuntime(const std::filesystem::path& assets = SHIPPED_ASSETS,
                              std::unique_ptr<RenderBackend> backend = nullptr) {
        test::AddRecordingServices(world);
        WorldBuilder(world).Physics();
        WorldBuilder(world).Tweens();
        if (backend == nullptr) {
            backend = std::make_unique<NullRenderBackend>(Vec2(540, 960));
        }
        render = &WorldBuilder(world).Render(std::move(backend));
        test::LoadSettingsOrFail(assets);
        for (const std::string& line : RegisterBattleTemplates(world, assets)) {
            ADD_FAILURE() << line;
        }
        problems = RegisterStageTemplates(world, assets);
    }

    World& GetWorld() { return world; }

    World world;
    GameWorld::Binding binding{world};
    RenderSystem* render = nullptr;
    std::vector<std::string> problems;
};

} // namespace crowdrig
