#include "content/scenes/ScenesContent.h"

#include "content/scenes/EnvironmentBuilder.h"
#include "content/scenes/LoadingWindowBuilder.h"
#include "content/stage/StageContent.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/core/LayerNo.h"
#include "game/core/SceneName.h"
#include "game/core/SceneNo.h"
#include "game/core/TagName.h"
#include "game/level/BiomeGenerator.h"
#include "game/level/GameManager.h"
#include "game/level/LaunchSceneHandler.h"
#include "game/level/StageGenerator.h"
#include "game/save/SaveDataManager.h"

namespace crowdrig {

namespace {

/// The build view until the camera rig takes over: high behind the start, looking down the road.
const Vec3 CAMERA_POSITION{0, 17, -15};
const Vec3 CAMERA_ANGLES{42, 0, 0};

/// Bright daylight from above and behind the camera; fog melts the far stage into the horizon.
void ApplyLook(World& world) {
    RenderSystem* render = world.GetSystem<RenderSystem>();
    if (render == nullptr) {
        return;
    }
    RenderSettings& look = render->Settings();
    look.lightDirection = glm::normalize(Vec3(0.35f, -1.0f, 0.55f));
    look.lightColor = Color::FromHex(0xFFF4E0);
    look.lightIntensity = 0.68f;
    look.ambientColor = Color::FromHex(0x76828F);
    look.fogEnabled = true;
    look.fogStart = 60;
    look.fogEnd = 190;
    look.skyExponent = 0.8f;
}

void BuildCamera(World& world) {
    SceneObject& object = world.CreateObject("Main Camera");
    object.SetTag(std::string(TagName::MAIN_CAMERA));
    object.GetTransform().SetLocalPosition(CAMERA_POSITION);
    object.GetTransform().SetLocalEulerAngles(CAMERA_ANGLES);
    Camera& camera = object.AddComponent<Camera>();
    camera.SetFieldOfView(55);
    camera.SetFarClip(400);
    camera.SetClearMode(CameraClear::Sky);
    object.AddComponent<CameraBrain>();
}

/// The last line behind the build area; each battle area brings its own closer one.
void BuildDeadArea(World& world) {
    SceneObject& dead = world.CreateObject("DeadArea");
    dead.SetTag(std::string(TagName::DEAD_AREA));
    dead.SetLayer(LayerNo::DEAD_AREA);
    dead.GetTransform().SetLocalPosition({0, 1, -12});
    auto& volume = dead.AddComponent<BoxCollider>();
    volume.SetSize({40, 6, 2});
    volume.SetTrigger(true);
}

} // namespace

void BuildLaunchScene(World& world) {
    world.CreateObject("SaveDataManager").AddComponent<SaveDataManager>();
    BuildLoadingWindow(world);
    // Other folders' persistent singletons join here as they are written.
    world.CreateObject("LaunchSceneHandler").AddComponent<LaunchSceneHandler>();
}

void BuildMainScene(World& world) {
    ApplyLook(world);

    // The game manager comes first, so the tutorial flag is fixed before anything reads it.
    SceneObject& managerObject = world.CreateObject("GameManager");
    managerObject.SetTag(std::string(TagName::GAME_CONTROLLER));
    GameManager& manager = managerObject.AddComponent<GameManager>();

    SceneObject& environments = world.CreateObject("Environments");
    BuildEnvironments(world, environments);
    world.CreateObject("BiomeGenerator").AddComponent<BiomeGenerator>().SetEnvironments(&environments);

    SceneObject& generatorObject = world.CreateObject("StageGenerator");
    SceneObject& editorOnly = world.CreateObject("EditorOnly", &generatorObject);
    editorOnly.SetTag(std::string(TagName::EDITOR_ONLY));
    StageGenerator& generator = generatorObject.AddComponent<StageGenerator>();
    generator.SetEditorOnlyObjects(&editorOnly);
    AssignStageTemplates(world, generator);
    manager.SetStageGenerator(&generator);

    BuildCamera(world);
    BuildDeadArea(world);
    // Other folders' main-scene objects (build area, player, windows, ...) join here.
}

void RegisterScenes(World& world) {
    world.RegisterScene(std::string(SceneName::LAUNCH), SceneNo::LAUNCH, BuildLaunchScene);
    world.RegisterScene(std::string(SceneName::MAIN), SceneNo::MAIN, BuildMainScene);
}

} // namespace crowdrig
