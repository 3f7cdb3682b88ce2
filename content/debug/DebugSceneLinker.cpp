/*
 * Connects the debug windows to the scene they control. LinkDebugWindows first makes sure the
 * windows have a UIManager, then fills the UI, object and camera views with what it finds by
 * object name or by component type. Searches start from the world's roots at the moment of the
 * call, so it has to run after the governed objects are built. A view that is absent is skipped,
 * and a target that is absent is passed on as an empty list or a null pointer.
 */
#include "content/debug/DebugSceneLinker.h"

#include "content/ui/UiContent.h"
#include "engine/camera/CameraShake.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "game/camera/VirtualCameraController.h"
#include "game/coins/StoredCoinArea.h"
#include "game/core/LevelFlags.h"
#include "game/core/Logger.h"
#include "game/debug/DebugButtonWindow.h"
#include "game/debug/DebugCameraView.h"
#include "game/debug/DebugObjectView.h"
#include "game/debug/DebugUIView.h"
#include "game/debug/DebugWindow.h"
#include "game/input/MoveNavigationJoystick.h"
#include "game/ui/FailedWindow.h"
#include "game/ui/OnboardingArrow.h"
#include "game/ui/ResultWindow.h"
#include "game/ui/UIManager.h"

#include <string_view>
#include <vector>

namespace crowdrig {

namespace {

/// Every object of that name under the roots, depth first, inactive ones included.
void CollectNamed(SceneObject& object, std::string_view name, std::vector<SceneObject*>& out) {
    // A match does not end the descent, so an object of the same name nested inside another is
    // collected too, after its ancestor.
    if (object.Name() == name) {
        out.push_back(&object);
    }
    for (SceneObject* child : object.Children()) {
        CollectNamed(*child, name, out);
    }
}

std::vector<SceneObject*> Named(World& world, std::string_view name) {
    std::vector<SceneObject*> out;
    for (SceneObject* root : world.Roots()) {
        CollectNamed(*root, name, out);
    }
    return out;
}

// When several objects share the name, the first in root order and then depth first wins; null
// means there is none.
SceneObject* FirstNamed(World& world, std::string_view name) {
    const std::vector<SceneObject*> all = Named(world, name);
    return all.empty() ? nullptr : all.front();
}

template <class T> std::vector<SceneObject*> OwnersOf(World& world) {
    std::vector<SceneObject*> out;
    for (SceneObject* root : world.Roots()) {
        for (T* component : root->GetComponentsInChildren<T>(true)) {
            // There is one entry per component found, not per object, so an owner with two of them
            // would be listed twice.
            out.push_back(&component->Owner());
        }
    }
    return out;
}

void AttachToManager(World& world, SceneObject& buttonWindow, SceneObject& debugWindow) {
    auto* window = debugWindow.GetComponent<DebugWindow>();
    auto* button = buttonWindow.GetComponent<DebugButtonWindow>();
    // Windows that already know their manager are left as they are; the rest of this function
    // serves those built before a manager could be found.
    if (window == nullptr || button == nullptr || window->GetUIManager() != nullptr) {
        return;
    }
    UIManager* manager = world.FindFirstComponent<UIManager>();
    if (manager == nullptr) {
        // Nothing could ever show them: keep them out of sight and out of the way.
        Logger::Warning("Debug content: no UIManager in the scene; the debug windows stay hidden");
        for (SceneObject* root : {&buttonWindow, &debugWindow}) {
            // Either component may be missing from a window, so the two are checked separately.
            // Alpha alone would only hide the window; the other two settings stop it from reacting
            // to input or holding it back from what lies beneath.
            if (auto* group = root->GetComponent<FadeGroup>()) {
                group->SetAlpha(0);
                group->SetInteractable(false);
                group->SetBlocksInput(false);
            }
            if (auto* canvas = root->GetComponent<Canvas>()) {
                canvas->SetEnabled(false);
            }
        }
        return;
    }
    buttonWindow.SetParent(&manager->Owner(), false);
    debugWindow.SetParent(&manager->Owner(), false);
    window->SetUIManager(manager);
    button->SetUIManager(manager);
    // Registered before the visibility calls below, since those name a window only by its type.
    manager->SetWindow(WindowType::DebugButton, button);
    manager->SetWindow(WindowType::DebugMenu, window);
    // As the manager does at its start; the button stays up once debug is unlocked, since the
    // stage may have loaded (and shown it) already this frame.
    manager->SetWindowVisible(WindowType::DebugMenu, false, 0, 0);
    manager->SetWindowVisible(WindowType::DebugButton, LevelFlags::IsRuntimeDebugEnabled(), 0, 0);
}

} // namespace

// Attaching comes first, so the windows have their place under the manager before the views are
// filled. The views are then looked up under the debug window, and they do not depend on one
// another.
void LinkDebugWindows(World& world, SceneObject& buttonWindow, SceneObject& debugWindow) {
    AttachToManager(world, buttonWindow, debugWindow);

    if (auto* ui = debugWindow.GetComponentInChildren<DebugUIView>(true)) {
        using E = DebugUIElement;
        // Wraps a single object as a list, because SetObjects takes lists. A missing name gives an
        // empty list, not a list holding null.
        auto first = [&world](const char* name) {
            SceneObject* o = FirstNamed(world, name);
            return o != nullptr ? std::vector<SceneObject*>{o} : std::vector<SceneObject*>{};
        };
        // Takes the first list by value, so it can be extended and returned without touching the
        // caller's.
        auto join = [](std::vector<SceneObject*> a, const std::vector<SceneObject*>& b) {
            a.insert(a.end(), b.begin(), b.end());
            return a;
        };
        // Some names are expected to repeat: the level text, upgrade buttons and onboarding text
        // take every match, while elements using first take a single object. Those found by
        // component do not depend on how their objects are named.
        ui->SetObjects(E::SettingsButton, first(SETTING_BUTTON_NAME));
        ui->SetObjects(E::Coin, OwnersOf<StoredCoinArea>(world));
        ui->SetObjects(E::CurrentLevel, Named(world, DebugLinkNames::CURRENT_LEVEL_TEXT));
        ui->SetObjects(E::Upgrades, Named(world, DebugLinkNames::UPGRADE_BUTTON));
        ui->SetObjects(E::SkinShop, first(DebugLinkNames::SKIN_SHOP_BUTTON));
        ui->SetObjects(E::NoAds, first(DebugLinkNames::NO_ADS_BUTTON));
        ui->SetObjects(E::Navigation, OwnersOf<MoveNavigationJoystick>(world));
        ui->SetObjects(E::Onboarding,
                       join(Named(world, DebugLinkNames::ONBOARDING_TEXT), OwnersOf<OnboardingArrow>(world)));
        ui->SetObjects(E::FailUI, OwnersOf<FailedWindow>(world));
        ui->SetObjects(E::EndUI, OwnersOf<ResultWindow>(world));
    }
    if (auto* object = debugWindow.GetComponentInChildren<DebugObjectView>(true)) {
        object->SetEnvRoot(FirstNamed(world, DebugLinkNames::ENVIRONMENTS));
    }
    if (auto* camera = debugWindow.GetComponentInChildren<DebugCameraView>(true)) {
        // The controller's playing camera is the one of the pair in use (normal or creative).
        VirtualCamera* playing = nullptr;
        if (auto* controller = world.FindFirstComponent<VirtualCameraController>()) {
            playing = controller->PlayingCam();
        }
        // Reached with no controller in the scene, or with one that has no playing camera. The
        // named object is the fallback, and the result may still be null if it is missing or
        // carries no VirtualCamera.
        if (playing == nullptr) {
            SceneObject* named = FirstNamed(world, DebugLinkNames::PLAYING_CAMERA);
            playing = named != nullptr ? named->GetComponent<VirtualCamera>() : nullptr;
        }
        camera->SetPlayingCam(playing);
        // The shake is searched for from the chosen camera's own object, so without a camera there
        // is no source either, and the view gets null for both.
        camera->SetImpulseSource(
            playing != nullptr ? playing->Owner().GetComponentInChildren<CameraShake>(true) : nullptr);
    }
}

} // namespace crowdrig
