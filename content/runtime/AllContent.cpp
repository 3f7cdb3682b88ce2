#include "content/runtime/AllContent.h"

#include "content/battle/BattleContent.h"
#include "content/battle/BattleContentLayout.h"
#include "content/crowd/CrowdContent.h"
#include "content/debug/DebugContent.h"
#include "content/player/PlayerContent.h"
#include "content/scenes/ScenesContent.h"
#include "content/shop/ShopContent.h"
#include "content/stage/StageContent.h"
#include "content/ui/UiContent.h"
#include "content/vehicle/VehicleContent.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileLocalization.h"
#include "game/core/SceneName.h"
#include "game/core/SceneNo.h"
#include "game/settings/GameSetting.h"

namespace crowdrig {

namespace {

/// The scenes the player goes through: each folder adds its objects to the level's own.
void BuildComposedLaunchScene(World& world) {
    BuildLaunchScene(world);
    BuildPlayerInLaunchScene(world);
    BuildCrowdInLaunchScene(world);
}

void BuildComposedMainScene(World& world) {
    BuildMainScene(world); // game manager, stage generator, environment, camera, dead area
    BuildPlayerInMainScene(world);
    BuildVehicleInMainScene(world);
    BuildUiInMainScene(world); // the window manager, before the shop and debug windows join it
    BuildShopInMainScene(world);
    BuildDebugInMainScene(world);
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

} // namespace

void RegisterAllContent(World& world, const std::filesystem::path& assetsFolder) {
    std::vector<std::string> problems;
    // The stage coin first, then battle contents, which place coins; the stage layouts refer to
    // the battle contents by name.
    RegisterUiTemplates(world);
    Append(problems, RegisterBattleTemplates(world, assetsFolder));
    Append(problems, RegisterStageTemplates(world, assetsFolder));
    Append(problems, LoadVehiclePartSets(world, assetsFolder));
    RegisterVehicleTemplates(world);
    RegisterPlayerTemplates(world);
    RegisterCrowdTemplates(world);
    RegisterShopTemplates(world);
    RegisterDebugTemplates(world);
    RegisterDebugScenes(world);
    world.RegisterScene(std::string(SceneName::LAUNCH), SceneNo::LAUNCH, BuildComposedLaunchScene);
    world.RegisterScene(std::string(SceneName::MAIN), SceneNo::MAIN, BuildComposedMainScene);
    if (PhysicsWorld* physics = world.GetSystem<PhysicsWorld>()) {
        ApplyCrowdLayerCollisions(physics->Layers());
    }
    if (!problems.empty()) {
        world.AddStartupHook([problems](World& w) {
            for (const std::string& line : problems) {
                w.GetLog().Error(line);
            }
            w.RequestQuit();
        });
    }
}

std::vector<std::string> CheckAllContent(const std::filesystem::path& assetsFolder) {
    std::vector<std::string> problems = GameSetting::CheckSettings(assetsFolder);
    Append(problems, CheckBattleContents(assetsFolder));
    Append(problems, CheckStageLayouts(assetsFolder));
    Append(problems, CheckPartSets(assetsFolder));
    const Log unused; // the term tables are only read here, never looked up
    std::string error;
    if (FileLocalization::Load(assetsFolder / "localization", unused, error) == nullptr) {
        problems.push_back(error);
    }
    return problems;
}

} // namespace crowdrig
