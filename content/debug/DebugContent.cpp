/*
 * Registers the debug templates and places the two debug windows in a scene. Both the scene
 * builder and the scene registration go through RegisterDebugTemplates first, because the windows
 * are then instantiated by template name. With a UIManager present, the windows become children of
 * its object and are handed to it by window type. Finding the scene objects they govern is left to
 * a callback kept on the debug window.
 */
#include "content/debug/DebugContent.h"

#include "content/debug/DebugLayout.h"
#include "content/debug/DebugSceneLinker.h"
#include "content/debug/DebugScenesContent.h"
#include "content/debug/DebugWindowContent.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/debug/DebugButtonWindow.h"
#include "game/debug/DebugSceneLinks.h"
#include "game/debug/DebugWindow.h"
#include "game/ui/UIManager.h"

namespace crowdrig {

void RegisterDebugTemplates(World& world) {
    TemplateRegistry& templates = world.Templates();
    // The three templates are registered together, so finding this one stands for the whole set
    // and a repeated call does nothing.
    if (templates.Find(DEBUG_WINDOW_TEMPLATE)) {
        return; // registered already
    }
    templates.Register(DEBUG_WINDOW_TEMPLATE, [](World& w) -> SceneObject& { return BuildDebugWindow(w); });
    templates.Register(DEBUG_BUTTON_WINDOW_TEMPLATE,
                       [](World& w) -> SceneObject& { return BuildDebugButtonWindow(w); });
    templates.Register(DEBUG_LANGUAGE_BUTTON_TEMPLATE, [](World& w) -> SceneObject& {
        DebugLayout l(w);
        SceneObject& button =
            l.Node(nullptr, "LanguageButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {440, 140});
        Image& face = button.AddComponent<Image>();
        face.SetColor(DebugPalette::BLUE);
        face.SetShape(ImageShape::RoundedRectangle);
        // Half of the 140 unit height, which turns the two ends into semicircles.
        face.SetCornerRadius(70);
        Text& label = l.Label(button, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {420, 140}, "", 44,
                              COLOR_WHITE, HAlign::Center, true);
        label.Rect()->Stretch();
        button.AddComponent<Button>();
        return button;
    });
}

void BuildDebugInMainScene(World& world) {
    RegisterDebugTemplates(world);
    UIManager* manager = world.FindFirstComponent<UIManager>();
    // With no manager the parent stays null, and the manager is left for LinkDebugWindows to look
    // for again.
    SceneObject* parent = manager != nullptr ? &manager->Owner() : nullptr;
    SceneObject& buttonWindow =
        world.Instantiate(world.Templates().Find(DEBUG_BUTTON_WINDOW_TEMPLATE), parent);
    SceneObject& debugWindow = world.Instantiate(world.Templates().Find(DEBUG_WINDOW_TEMPLATE), parent);
    if (manager != nullptr) {
        manager->SetWindow(WindowType::DebugButton, buttonWindow.GetComponent<DebugButtonWindow>());
        manager->SetWindow(WindowType::DebugMenu, debugWindow.GetComponent<DebugWindow>());
    }
    // The governed windows, cameras and environment may be built after this: link once all are.
    const Handle<SceneObject> button(&buttonWindow);
    const Handle<SceneObject> window(&debugWindow);
    debugWindow.AddComponent<DebugSceneLinks>().SetLink([button, window](World& w) {
        // The callback outlives this call, so it holds handles, not references, and skips linking
        // when either window is gone.
        if (button.Get() != nullptr && window.Get() != nullptr) {
            LinkDebugWindows(w, *button.Get(), *window.Get());
        }
    });
}

void RegisterDebugScenes(World& world) {
    RegisterDebugTemplates(world);
    RegisterDebugMenuScenes(world);
}

} // namespace crowdrig
