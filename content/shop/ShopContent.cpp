/*
 * Registers the skin shop's templates, places the shop in the main scene and opens it on request.
 * RegisterShopTemplates has to run first, because BuildShopInMainScene looks up the preview by
 * template name and the window is instantiated from a template too. The finished window is handed
 * to the scene's UIManager, and ShowSkinShop reaches it only through that manager.
 */
#include "content/shop/ShopContent.h"

#include "content/shop/ShopModels.h"
#include "content/shop/SkinShopLayout.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Logger.h"
#include "game/core/TagName.h"
#include "game/settings/CharSkin.h"
#include "game/shop/SkinPreview.h"
#include "game/shop/SkinShopWindow.h"
#include "game/ui/UIManager.h"

#include <memory>
#include <string>

namespace crowdrig {

namespace {

/// The turntable's resting angle: facing the camera, which looks the way the sun shines (as the
/// game's cameras do), a little turned so the model reads as round.
constexpr float REST_YAW = 200.0f;

SceneObject& BuildPreview(World& world) {
    SceneObject& root = world.CreateObject("SkinPreview");
    root.SetTag(std::string(TagName::SKIN_DISPLAY));

    SceneObject& stand = world.CreateObject("Stand", &root);
    // Lowered by half its 0.06 height, so a cylinder centred on its origin has its top at y = 0,
    // where the models stand.
    stand.GetTransform().SetLocalPosition({0, -0.03f, 0});
    stand.AddComponent<MeshRenderer>(MeshBuilder::Cylinder(0.62f, 0.06f, 28),
                                     std::make_shared<Material>(Color::FromHex(0xF2F2F7)));

    SceneObject& models = world.CreateObject("Models", &root);
    models.GetTransform().SetLocalEulerAngles({0, REST_YAW, 0});
    SceneObject& charModels = world.CreateObject("CharModels", &models);
    // Made in enum order, so the child at position i is the model of skin i; the guitars below
    // follow their index in the same way.
    for (int i = 0; i < CHAR_SKIN_COUNT; ++i) {
        ShopModels::Character(world, static_cast<CharSkin>(i), charModels);
    }
    SceneObject& guitarModels = world.CreateObject("GuitarModels", &models);
    for (int i = 0; i < ShopModels::GUITAR_MODEL_COUNT; ++i) {
        ShopModels::Guitar(world, i, guitarModels);
    }

    SceneObject& eye = world.CreateObject("RenderCamera", &root);
    eye.GetTransform().SetLocalPosition({0, 1.0f, -3.4f});
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetFieldOfView(30);
    camera.SetNearClip(0.1f);
    camera.SetFarClip(20);
    camera.SetClearMode(CameraClear::SolidColor);
    // Alpha 0, so whatever no model covers stays transparent in the picture.
    camera.SetBackgroundColor(Color{0, 0, 0, 0});
    // The target is a world position, hence the root's own position is added; from 1.0 up and 3.4
    // back, aiming at height 0.62 tilts the view down by about 6 degrees.
    eye.GetTransform().LookAt(root.GetTransform().Position() + Vec3(0, 0.62f, 0));

    SkinPreview& preview = root.AddComponent<SkinPreview>();
    preview.SetModels(&models);
    preview.SetCharModels(&charModels);
    preview.SetGuitarModels(&guitarModels);
    preview.SetRenderCamera(&camera);
    return root;
}

} // namespace

// The order of these calls is free: the window's builder looks up the page and cell templates when
// it runs, not when it is registered.
void RegisterShopTemplates(World& world) {
    SkinShopLayout::RegisterPageTemplate(world);
    SkinShopLayout::RegisterCellTemplate(world);
    SkinShopLayout::RegisterWindowTemplate(world);
    world.Templates().Register(SKIN_PREVIEW_TEMPLATE,
                               [](World& w) -> SceneObject& { return BuildPreview(w); });
}

SkinShopWindow* BuildSkinShopWindow(World& world, SceneObject& parent) {
    return SkinShopLayout::BuildWindow(world, parent);
}

void BuildShopInMainScene(World& world) {
    const TemplateId preview = world.Templates().Find(SKIN_PREVIEW_TEMPLATE);
    if (!preview) {
        Logger::Error("BuildShopInMainScene: the shop templates are not registered (RegisterShopTemplates)");
        return;
    }
    world.Instantiate(preview, SKIN_PREVIEW_POSITION, QUAT_IDENTITY);
    UIManager* manager = world.FindFirstComponent<UIManager>();
    // Without a manager the preview is already in place, but no window is built.
    if (manager == nullptr) {
        Logger::Error("BuildShopInMainScene: no UIManager in the scene to hold the skin shop window");
        return;
    }
    SkinShopWindow* window = BuildSkinShopWindow(world, manager->Owner());
    if (window == nullptr) {
        return;
    }
    manager->SetWindow(WindowType::SkinShop, window);
    manager->SetWindowVisible(WindowType::SkinShop, false, 0, 0);
}

bool ShowSkinShop(World& world) {
    UIManager* manager = world.FindFirstComponent<UIManager>();
    if (manager == nullptr || manager->GetWindow(WindowType::SkinShop) == nullptr) {
        Logger::Error("ShowSkinShop: the scene has no skin shop window");
        return false;
    }
    manager->SetWindowVisible(WindowType::SkinShop, true, 0, 0);
    return true;
}

} // namespace crowdrig
