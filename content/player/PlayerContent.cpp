/*
 * Assembles the player's character and vehicle, and the main scene's spawner and cameras. Two
 * templates run the same character builder with different colours; the main scene looks them up by
 * name, so they must be registered before it is built. The character is a tree: the root carries
 * shadow, effects and game components, and a raised vehicle child holds the body, cockpit, wheels,
 * wiper and coin collector. Small helpers create child objects, attach meshes and scale particle
 * effects. The camera part places four virtual cameras under one rig and hands them to a single
 * controller.
 */
#include "content/player/PlayerContent.h"

#include "content/characters/HumanoidFactory.h"
#include "content/characters/HumanoidGraphs.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/FramingFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/camera/AutoQuality.h"
#include "game/camera/AutoQualityCamera.h"
#include "game/camera/CameraMovableArea.h"
#include "game/camera/VirtualCameraController.h"
#include "game/core/LayerNo.h"
#include "game/core/TagName.h"
#include "game/input/InputManager.h"
#include "game/player/CharacterEffectRenderer.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerSpawner.h"
#include "game/settings/GameSetting.h"
#include "game/vehicle/WheelController.h"
#include "game/vehicle/WiperSpikePlane.h"

#include <memory>
#include <string>

namespace crowdrig {

namespace {

/// The colours of one character variant.
struct VehicleLook {
    Color chassis;
    // Shared by the bumper, tail, cockpit floor and wiper pivot.
    Color trim;
    Color cockpit;
    Color character;
};

const VehicleLook PROD_LOOK{Color::FromHex(0x14B8A6), Color::FromHex(0x0F8F82), Color::FromHex(0xF5F5F7),
                            Color::FromHex(0xFFD60A)};
// Differs from PROD_LOOK in chassis and trim only; cockpit and character have the same colours.
const VehicleLook CREATIVE_LOOK{Color::FromHex(0xFF375F), Color::FromHex(0xC9264A), Color::FromHex(0xF5F5F7),
                                Color::FromHex(0xFFD60A)};

constexpr Color TYRE_COLOR = Color::FromHex(0x2C2C2E);
constexpr Color HUB_COLOR = Color::FromHex(0xD1D1D6);
constexpr Color WIPER_COLOR = Color::FromHex(0x8E8E93);
constexpr Color SPIKE_COLOR = Color::FromHex(0xE5E5EA);

/// Build camera: high and close, looking down steeply, the aim ahead of the player so that the
/// grid sits in the lower half and the first battle area shows in the distance.
constexpr float BUILD_CAMERA_PITCH = 50;
constexpr float BUILD_CAMERA_DISTANCE = 13.5f;
const Vec3 BUILD_CAMERA_AIM{0, 0, 2.6f};
/// Playing camera: behind and above the vehicle, the battle area filling the top two thirds,
/// low enough for the sky to show over the far end of the road.
constexpr float PLAYING_CAMERA_PITCH = 22;
constexpr float PLAYING_CAMERA_DISTANCE = 17;
const Vec3 PLAYING_CAMERA_AIM{0, 0, 7};

constexpr float VEHICLE_SHADOW_RADIUS = 1.3f;

// Used for the mesh and for the axle height in BuildCharacter, so a new radius keeps the wheels on
// the ground.
constexpr float WHEEL_RADIUS = 0.21f;
constexpr float WHEEL_WIDTH = 0.2f;

// Position and angles are local to the parent, so moving or turning a parent carries its whole
// subtree. The vehicle, wheels and wiper depend on this.
SceneObject& Child(World& world, SceneObject& parent, const char* name, const Vec3& localPosition,
                   const Vec3& localEuler = Vec3(0)) {
    SceneObject& o = world.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(localPosition);
    o.GetTransform().SetLocalEulerAngles(localEuler);
    return o;
}

// Each call makes a new material, so parts of the same colour do not share one and can be
// recoloured alone.
void Draw(SceneObject& object, std::shared_ptr<Mesh> mesh, Color color) {
    object.AddComponent<MeshRenderer>(std::move(mesh), std::make_shared<Material>(color));
}

// The spin component sits on the wheel object, and tyre, hub and spoke are its children, so they
// turn as one.
SceneObject& Wheel(World& world, SceneObject& parent, const char* name, const Vec3& at) {
    SceneObject& wheel = Child(world, parent, name, at);
    WheelController& spin = wheel.AddComponent<WheelController>();
    spin.rotateDirection = {1, 0, 0};
    spin.rotateSpeed = 240;
    spin.isRotating = true;
    // Upright cylinders turned onto the x axis: the tyre, the hub and a spoke that shows the spin.
    SceneObject& tyre = Child(world, wheel, "Tyre", {0, 0, 0}, {0, 0, 90});
    Draw(tyre, MeshBuilder::Cylinder(WHEEL_RADIUS, WHEEL_WIDTH, 10), TYRE_COLOR);
    // Puts hub and spoke on the outer face. A left wheel, at x = -0.62, gets -1, so its hub lies
    // at -0.1 and its spoke at -0.12.
    const float side = at.x > 0 ? 1.0f : -1.0f;
    SceneObject& hub = Child(world, wheel, "Hub", {side * WHEEL_WIDTH * 0.5f, 0, 0}, {0, 0, 90});
    Draw(hub, MeshBuilder::Cylinder(WHEEL_RADIUS * 0.5f, 0.04f, 8), HUB_COLOR);
    SceneObject& spoke = Child(world, wheel, "Spoke", {side * (WHEEL_WIDTH * 0.5f + 0.02f), 0, 0});
    Draw(spoke, MeshBuilder::Box({0.03f, WHEEL_RADIUS * 1.5f, 0.07f}), TYRE_COLOR);
    return wheel;
}

/// A spiked bar at the front that swings like a windscreen wiper.
void Wiper(World& world, SceneObject& vehicle, const VehicleLook& look) {
    SceneObject& mount = Child(world, vehicle, "WiperSpikePlane", {0, -0.3f, 0.72f});
    // The pivot hangs on the mount, not on the model, so it stays out of the model's swing.
    Draw(Child(world, mount, "Pivot", {0, 0, 0}, {90, 0, 0}), MeshBuilder::Cylinder(0.08f, 0.12f, 8),
         look.trim);
    SceneObject& model = Child(world, mount, "Model", {0, 0, 0.06f});
    Draw(Child(world, model, "Bar", {0, 0, 0}), MeshBuilder::BevelledBox({1.1f, 0.1f, 0.08f}, 0.02f),
         WIPER_COLOR);
    // Five spikes 0.24 apart run from -0.48 to 0.48, inside the bar's half width of 0.55. The turn
    // by 90 about x points them along z.
    for (int i = -2; i <= 2; ++i) {
        SceneObject& spike =
            Child(world, model, "Spike", {static_cast<float>(i) * 0.24f, 0.0f, 0.08f}, {90, 0, 0});
        Draw(spike, MeshBuilder::Cylinder(0.035f, 0.14f, 6), SPIKE_COLOR);
    }
    WiperSpikePlane::Editor editor;
    editor.modelAngleZFrom = -18;
    editor.modelAngleZTo = 18;
    editor.animTime = 0.35f;
    editor.recoilAnimTime = 0.1f;
    editor.animInterval = 0.4f;
    editor.model = &model;
    mount.AddComponent<WiperSpikePlane>().SetEditorFields(editor);
}

ParticleSystem& Effect(World& world, SceneObject& parent, const char* name, const Vec3& at,
                       const ParticleSettings& settings) {
    SceneObject& object = Child(world, parent, name, at);
    ParticleSystem& effect = object.AddComponent<ParticleSystem>();
    effect.Settings() = settings;
    // Set after the copy, which would overwrite it, so the effect does not start by itself
    // whatever the caller's settings say.
    effect.Settings().playOnStart = false;
    // Weaker devices emit a share of the authored particles.
    const float density = AutoQuality::ParticleDensity();
    // Adding 0.5 before the cast rounds to the nearest whole number: a burst of 16 at a density of
    // 0.6 gives 9.6 and so 10, not 9. A burst of 0 stays 0. The density is read once, when the
    // effect is built.
    effect.Settings().burstCount = static_cast<int>(static_cast<float>(settings.burstCount) * density + 0.5f);
    effect.Settings().emissionRate = settings.emissionRate * density;
    return effect;
}

void Effects(World& world, SceneObject& root) {
    ParticleSettings landed;
    landed.burstCount = 16;
    landed.startLifetime = 0.5f;
    landed.startSpeedMin = 1;
    landed.startSpeedMax = 2.5f;
    landed.spreadDegrees = 80;
    landed.startColor = Color::FromHex(0xF2E3C4);
    landed.startColorAlt = Color::FromHex(0xFFFFFF);
    ParticleSettings windy;
    // Runs as a steady stream: the burst is zero and the rate of 14 does the emitting while it
    // loops. The other two effects set a burst instead.
    windy.looping = true;
    windy.burstCount = 0;
    windy.emissionRate = 14;
    windy.startLifetime = 0.6f;
    windy.gravity = 0;
    windy.spreadDegrees = 10;
    windy.startSizeMin = 0.04f;
    windy.startSizeMax = 0.08f;
    ParticleSettings confetti;
    confetti.burstCount = 90;
    confetti.startLifetime = 2.5f;
    confetti.startSpeedMin = 3;
    confetti.startSpeedMax = 7;
    confetti.spreadDegrees = 35;
    confetti.gravity = 4;
    confetti.startColor = Color::FromHex(0xFFD60A);
    confetti.startColorAlt = Color::FromHex(0x2F7DF6);
    auto& effects = root.AddComponent<CharacterEffectRenderer>();
    effects.SetLandedEffect(&Effect(world, root, "LandedEffect", {0, 0.05f, 0}, landed));
    effects.SetWindyEffect(&Effect(world, root, "WindyEffect", {0, 1.2f, 1.2f}, windy));
    effects.SetFallingConfettiEffect(&Effect(world, root, "FallingConfettiEffect", {0, 3, 0}, confetti));
}

/// The character standing in the cockpit on the vehicle's base cell, facing +z.
SceneObject& BuildCharacter(World& world, const VehicleLook& look, const char* name) {
    SceneObject& root = world.CreateObject(name);
    root.SetTag(std::string(TagName::PLAYER));
    root.AddComponent<BlobShadow>().SetRadius(VEHICLE_SHADOW_RADIUS);

    // The root stays at ground level and only the vehicle is raised, so shadow and effects keep
    // their heights relative to the ground.
    SceneObject& vehicle = Child(world, root, PLAYER_VEHICLE_NAME, {0, PLAYER_VEHICLE_HEIGHT, 0});
    SceneObject& body = Child(world, vehicle, "Body", {0, 0, 0});
    Draw(Child(world, body, "Chassis", {0, -0.23f, 0.05f}),
         MeshBuilder::BevelledBox({1.05f, 0.28f, 1.35f}, 0.07f), look.chassis);
    Draw(Child(world, body, "Bumper", {0, -0.3f, 0.74f}),
         MeshBuilder::BevelledBox({1.15f, 0.14f, 0.12f}, 0.03f), look.trim);
    Draw(Child(world, body, "Tail", {0, -0.3f, -0.64f}),
         MeshBuilder::BevelledBox({1.15f, 0.14f, 0.12f}, 0.03f), look.trim);
    SceneObject& cockpit = Child(world, vehicle, "Cockpit", {0, 0, 0});
    // A low tub open at the top: four walls round the driver.
    Draw(Child(world, cockpit, "Front", {0, 0.12f, 0.38f}),
         MeshBuilder::BevelledBox({0.86f, 0.3f, 0.1f}, 0.03f), look.cockpit);
    Draw(Child(world, cockpit, "Back", {0, 0.12f, -0.38f}),
         MeshBuilder::BevelledBox({0.86f, 0.3f, 0.1f}, 0.03f), look.cockpit);
    Draw(Child(world, cockpit, "Left", {-0.38f, 0.12f, 0}),
         MeshBuilder::BevelledBox({0.1f, 0.3f, 0.66f}, 0.03f), look.cockpit);
    Draw(Child(world, cockpit, "Right", {0.38f, 0.12f, 0}),
         MeshBuilder::BevelledBox({0.1f, 0.3f, 0.66f}, 0.03f), look.cockpit);
    Draw(Child(world, cockpit, "Floor", {0, -0.03f, 0}), MeshBuilder::Box({0.7f, 0.06f, 0.7f}), look.trim);
    Draw(Child(world, cockpit, "Wheelie", {0, 0.32f, 0.33f}, {-35, 0, 0}),
         MeshBuilder::Cylinder(0.13f, 0.03f, 10), TYRE_COLOR);

    HumanoidOptions model;
    model.name = PLAYER_MODEL_NAME;
    model.proportions = HumanoidProportions::Player();
    model.look.body = look.character;
    model.look.face = FaceStyle::Happy;
    // The graph is built from the proportions set above, so those have to be assigned first.
    model.graph = HumanoidGraphs::Player(model.proportions);
    SceneObject& character = HumanoidFactory::Build(world, model, &cockpit);
    character.GetTransform().SetLocalPosition({0, -0.05f, -0.05f});

    // The vehicle is raised by PLAYER_VEHICLE_HEIGHT, so subtracting it puts the axle one radius,
    // 0.21, above the root, and the tyre just touches the ground.
    const float wheelY = WHEEL_RADIUS - PLAYER_VEHICLE_HEIGHT;
    // Centre at 0.52 + 0.1 = 0.62: the tyre's inner face is at 0.52, a hair inside the chassis,
    // whose half width is 0.525.
    const float wheelX = 0.52f + WHEEL_WIDTH * 0.5f;
    Wheel(world, vehicle, "WheelFrontLeft", {-wheelX, wheelY, 0.45f});
    Wheel(world, vehicle, "WheelFrontRight", {wheelX, wheelY, 0.45f});
    Wheel(world, vehicle, "WheelBackLeft", {-wheelX, wheelY, -0.38f});
    Wheel(world, vehicle, "WheelBackRight", {wheelX, wheelY, -0.38f});
    Wiper(world, vehicle, look);

    // What picks coins up.
    SceneObject& collector = Child(world, vehicle, "CoinCollector", {0, 0.2f, 0.05f});
    collector.SetLayer(LayerNo::PLAYER);
    // A trigger wider and longer than the chassis, 1.4 by 1.6 against 1.05 by 1.35, so it overlaps
    // coins beside the hull without blocking them.
    auto& volume = collector.AddComponent<BoxCollider>();
    volume.SetSize({1.4f, 1.2f, 1.6f});
    volume.SetTrigger(true);

    // Added once the vehicle and its children exist. PlayerCore and PlayerAnimation come last,
    // when movement and effects are already on the root.
    PlayerMovement& movement = root.AddComponent<PlayerMovement>();
    movement.SetPlayerVehicle(&vehicle);
    Effects(world, root);
    root.AddComponent<PlayerCore>();
    root.AddComponent<PlayerAnimation>();
    return root;
}

/// A virtual camera that keeps its authored angle and frames the player from `distance` away,
/// aimed at a point `offset` from the player.
VirtualCamera& RigCamera(World& world, SceneObject& rig, const char* name, float pitch, float distance,
                         const Vec3& offset, float fieldOfView, const Vec3& damping, int priority) {
    SceneObject& object = Child(world, rig, name, {0, 0, 0}, {pitch, 0, 0});
    const Quat rotation = object.GetTransform().Rotation();
    // Steps back from the aim point against the view direction. For the build camera, pitch 50 and
    // distance 13.5, forward is about (0, -0.77, 0.64), so the camera starts near (0, 10.3, -6.1).
    // That matches the framing the follow below is given for a player at the origin, as it gets
    // the same offset and distance.
    object.GetTransform().SetPosition(offset - (rotation * VEC3_FORWARD) * distance);
    VirtualCamera& cam = object.AddComponent<VirtualCamera>();
    cam.SetFieldOfView(fieldOfView);
    cam.SetPriority(priority);
    cam.SetAim(CameraAim::Authored);
    FramingFollow& follow = object.AddComponent<FramingFollow>();
    follow.SetTrackedOffset(offset);
    follow.SetCameraDistance(distance);
    follow.SetDamping(damping);
    return cam;
}

} // namespace

// Each lambda builds a fresh character when it is run. They capture nothing and read file-level
// constants, so they stay valid after this function returns. The template name doubles as the root
// object's name.
void RegisterPlayerTemplates(World& world) {
    world.Templates().Register(PLAYER_CHARACTER_TEMPLATE, [](World& w) -> SceneObject& {
        return BuildCharacter(w, PROD_LOOK, PLAYER_CHARACTER_TEMPLATE);
    });
    world.Templates().Register(PLAYER_CHARACTER_CREATIVE_TEMPLATE, [](World& w) -> SceneObject& {
        return BuildCharacter(w, CREATIVE_LOOK, PLAYER_CHARACTER_CREATIVE_TEMPLATE);
    });
}

void BuildPlayerInLaunchScene(World& world) {
    world.CreateObject("InputManager").AddComponent<InputManager>();
}

void BuildPlayerInMainScene(World& world) {
    // The spawn point sits where every stage starts: the world's origin, facing along +z.
    SceneObject& spawnPoint = world.CreateObject("PlayerSpawner");
    PlayerSpawner& spawner = spawnPoint.AddComponent<PlayerSpawner>();
    spawner.SetCharTemplate(world.Templates().Find(PLAYER_CHARACTER_TEMPLATE));
    spawner.SetCharTemplateFB(world.Templates().Find(PLAYER_CHARACTER_CREATIVE_TEMPLATE));

    SceneObject& rig = world.CreateObject("VirtualCameras");
    rig.AddComponent<AutoQualityCamera>();
    const Vec3 buildDamping{0.3f, 0.3f, 0.3f};
    const Vec3 playingDamping{0.25f, 0.4f, 0.6f};
    VirtualCameraController::Cameras cameras;
    // All four cameras have priority 20, so priority alone does not pick one; the controller gets
    // the whole set.
    cameras.buildPhaseCamProd = &RigCamera(world, rig, "BuildPhaseCam", BUILD_CAMERA_PITCH,
                                           BUILD_CAMERA_DISTANCE, BUILD_CAMERA_AIM, 64, buildDamping, 20);
    cameras.playingCamProd = &RigCamera(world, rig, "PlayingCam", PLAYING_CAMERA_PITCH,
                                        PLAYING_CAMERA_DISTANCE, PLAYING_CAMERA_AIM, 55, playingDamping, 20);
    // The creative pair frames wider and lower, for recording.
    cameras.buildPhaseCamCreative =
        &RigCamera(world, rig, "BuildPhaseCamCreative", 48, 12.5f, {0, 0, 2}, 50, buildDamping, 20);
    cameras.playingCamCreative =
        &RigCamera(world, rig, "PlayingCamCreative", 28, 17, {0, 0, 8}, 60, playingDamping, 20);
    // The main camera is optional: with no tagged object the brain keeps its default in Cameras.
    if (SceneObject* main = world.FindWithTag(TagName::MAIN_CAMERA)) {
        cameras.brain = main->GetComponent<CameraBrain>();
    }
    rig.AddComponent<VirtualCameraController>().SetCameras(cameras);

    // The movable area shares the cameras' parent and travels with the playing camera.
    SceneObject& areaObject = Child(world, rig, "CameraMovableArea", {0, 0, 0});
    auto& volume = areaObject.AddComponent<BoxCollider>();
    volume.SetSize({14, 8, 30});
    // With this centre the box starts at the object's own z and reaches 30 ahead, spans 7 to each
    // side and runs from 0 down to -8.
    volume.SetCenter({0, -4, 15});
    volume.SetTrigger(true);
    auto& area = areaObject.AddComponent<CameraMovableArea>();
    area.SetCollider(&volume);
    // Chosen once, when the scene is built; a later change of IsCreative does not reach the area
    // from here.
    area.SetCamera(GameSetting::General().IsCreative ? cameras.playingCamCreative : cameras.playingCamProd);
}

} // namespace crowdrig
