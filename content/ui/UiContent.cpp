/*
 * Builds the UI side of a level: four templates that are created by name, and the window tree of
 * the main scene. Each template function creates a root object without a parent, hangs its visuals
 * below it, wires them to the controlling component and returns the root. RegisterUiTemplates ties
 * those functions to their names, while BuildUiInMainScene creates the canvas root and lets
 * WindowLayouts fill it window by window.
 */
#include "content/ui/UiContent.h"

#include "content/ui/UiBuilder.h"
#include "content/ui/UiIcons.h"
#include "content/ui/UiPalette.h"
#include "content/ui/WindowLayouts.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/coins/CoinController.h"
#include "game/core/LayerNo.h"
#include "game/ui/SystemMessageText.h"
#include "game/ui/UIManager.h"

#include <memory>

namespace crowdrig {

namespace {

constexpr float COIN_HEIGHT = 0.8f; // the coin floats above the lane
constexpr float COIN_RADIUS = 0.5f;
// Wider than the visible coin, so a near miss still picks it up. Centred at height 0.8, the pick
// sphere reaches from -0.1 to 1.7 above the coin's origin and 0.4 past the rim.
constexpr float COIN_PICK_RADIUS = 0.9f;

SceneObject& BuildStageCoin(World& world) {
    const auto rimMesh = MeshBuilder::Cylinder(COIN_RADIUS, 0.12f, 20, COLOR_WHITE);
    // The face is smaller than the rim, with a radius of 0.5 * 0.78 = 0.39, but thicker, 0.16
    // against 0.12. Without the extra thickness it would be hidden inside the rim.
    const auto faceMesh = MeshBuilder::Cylinder(COIN_RADIUS * 0.78f, 0.16f, 20, COLOR_WHITE);
    const auto rim = std::make_shared<Material>(Color::FromHex(0xE0A800));
    const auto face = std::make_shared<Material>(Color::FromHex(0xFFD60A));

    SceneObject& coin = world.CreateObject(STAGE_COIN_TEMPLATE);
    coin.SetLayer(LayerNo::COIN);
    // A still, kinematic body: the vehicle's collector is a bare trigger, and two bare colliders
    // never meet.
    RigidBody& body = coin.AddComponent<RigidBody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    SphereCollider& volume = coin.AddComponent<SphereCollider>();
    volume.SetTrigger(true);
    volume.SetRadius(COIN_PICK_RADIUS);
    volume.SetCenter({0, COIN_HEIGHT, 0});

    SceneObject& mesh = world.CreateObject("CoinMesh", &coin);
    // Raised by the same height as the pick sphere, so the picture and the trigger share a centre
    // while the root stays on the lane.
    mesh.GetTransform().SetLocalPosition({0, COIN_HEIGHT, 0});
    // The disc stands up, facing along z; the mesh object spins it about y.
    SceneObject& disc = world.CreateObject("Disc", &mesh);
    // The tilt sits on a child of the object given to the controller, so spinning that object
    // about y leaves the tilt untouched.
    disc.GetTransform().SetLocalEulerAngles({90, 0, 0});
    disc.AddComponent<MeshRenderer>(rimMesh, rim);
    SceneObject& inner = world.CreateObject("Face", &disc);
    inner.AddComponent<MeshRenderer>(faceMesh, face);

    CoinController& controller = coin.AddComponent<CoinController>();
    controller.Collider = &volume;
    controller.SetCoinMesh(&mesh);
    // Looked up while the coin is being built, so the effect has to be registered by then.
    // RegisterUiTemplates registers it ahead of the coin.
    controller.SetPickedEffect(world.Templates().Find(COIN_PICKED_EFFECT_TEMPLATE));
    return coin;
}

SceneObject& BuildPickedEffect(World& world) {
    // Seen at travel speed from the playing camera: a big gold fountain that hangs for most of a
    // second, and white sparkles flying out all round it.
    SceneObject& effect = world.CreateObject(COIN_PICKED_EFFECT_TEMPLATE);
    // Nothing plays by itself: whoever creates the effect has to start it, and the child system
    // below as well. The limit of 72 particles leaves room for two full bursts of 36.
    effect.AddComponent<ParticleSystem>().Settings() = {.playOnStart = false,
                                                        .burstCount = 36,
                                                        .startLifetime = 0.9f,
                                                        .startSpeedMin = 2.5f,
                                                        .startSpeedMax = 6,
                                                        .startSizeMin = 0.2f,
                                                        .startSizeMax = 0.42f,
                                                        .startColor = Color::FromHex(0xFFD60A),
                                                        .startColorAlt = Color::FromHex(0xFFF6C2),
                                                        .gravity = 6,
                                                        .spreadDegrees = 70,
                                                        .shrink = true,
                                                        .maxParticles = 72};
    // The upper half and a little below the horizon, on a seed of its own.
    ParticleSystem& ring = world.CreateObject("Sparkles", &effect).AddComponent<ParticleSystem>();
    // With no gravity and a narrow speed range the sparkles keep together as a shell: after 0.6
    // seconds they are between 4 * 0.6 = 2.4 and 4.5 * 0.6 = 2.7 units out. The limit again holds
    // two bursts.
    ring.Settings() = {.playOnStart = false,
                       .burstCount = 20,
                       .startLifetime = 0.6f,
                       .startSpeedMin = 4,
                       .startSpeedMax = 4.5f,
                       .startSizeMin = 0.16f,
                       .startSizeMax = 0.24f,
                       .startColor = COLOR_WHITE,
                       .startColorAlt = Color::FromHex(0xFFF4E0),
                       .gravity = 0,
                       .spreadDegrees = 95,
                       .shrink = true,
                       .maxParticles = 40};
    ring.SetSeed(0x51F7);
    return effect;
}

SceneObject& BuildFlyingCoin(World& world) {
    UiBuilder ui(world);
    SceneObject& icon = world.CreateObject(FLYING_COIN_TEMPLATE);
    icon.SetLayer(LayerNo::UI);
    // Placed by hand because UiBuilder::Node needs a parent, and a template root has none.
    icon.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {104, 104});
    ui.Icon(icon, "Picture", UiIcon::Coin, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {104, 104});
    return icon;
}

SceneObject& BuildSystemMessage(World& world) {
    UiBuilder ui(world);
    SceneObject& message = world.CreateObject(SYSTEM_MESSAGE_TEMPLATE);
    message.SetLayer(LayerNo::UI);
    message.AddComponent<RectTransform>().Place({0.5f, 1}, {0.5f, 1}, {0, -420}, {880, 124});
    FadeGroup& group = message.AddComponent<FadeGroup>();
    // A message lies over the windows while it shows, and must not keep touches from the controls
    // beneath it.
    group.SetBlocksInput(false);
    // The radius of 62 is half the height of 124, which gives fully round ends. The text box of
    // 820 leaves 30 units free at either side.
    ui.Box(message, "Pill", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {880, 124}, Color{0.11f, 0.11f, 0.12f, 0.82f},
           62);
    Text& text =
        ui.Label(message, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {820, 110}, "", 46, COLOR_WHITE);
    SystemMessageText& notice = message.AddComponent<SystemMessageText>();
    // The notice works through these two parts: the group for the fading of the whole message, the
    // text for its words.
    notice.SetFadeGroup(&group);
    notice.SetTextComponent(&text);
    return message;
}

} // namespace

// Has to run before anything asks for one of these templates by name.
void RegisterUiTemplates(World& world) {
    TemplateRegistry& templates = world.Templates();
    templates.Register(COIN_PICKED_EFFECT_TEMPLATE, BuildPickedEffect);
    templates.Register(STAGE_COIN_TEMPLATE, BuildStageCoin);
    templates.Register(FLYING_COIN_TEMPLATE, BuildFlyingCoin);
    templates.Register(SYSTEM_MESSAGE_TEMPLATE, BuildSystemMessage);
}

void BuildUiInMainScene(World& world) {
    // Stays alive to the end of the function, so the root and all the windows are built within one
    // scope.
    World::BuildScope scope(world);
    UiBuilder ui(world);
    SceneObject& root = world.CreateObject(UI_ROOT_NAME);
    root.SetLayer(LayerNo::UI);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    // The canvas and the manager are on the root before any layout receives it, so the layouts can
    // count on both.
    root.AddComponent<UIManager>();
    WindowLayouts::BuildHome(ui, root);
    WindowLayouts::BuildPlaying(ui, root);
    WindowLayouts::BuildSetting(ui, root);
    WindowLayouts::BuildResult(ui, root);
    WindowLayouts::BuildFailed(ui, root);
    // The notice layer comes after the five windows, so that messages are not covered by them.
    WindowLayouts::BuildNotice(ui, root);
}

} // namespace crowdrig
