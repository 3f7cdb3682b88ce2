/*
 * Builds the language buttons at start and routes each click back to the menu with that language's
 * name. The grid and the button template must be set before OnStart; if either of them or the
 * platform services are absent, an error is logged and no button is built.
 */
#include "game/debug/DebugSelectLanguageMenu.h"

#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Logger.h"
#include "game/core/SceneName.h"
#include "game/debug/DebugDataTools.h"

namespace crowdrig {

void DebugSelectLanguageMenu::OnStart() {
    auto* services = GetWorld().GetSystem<PlatformServices>();
    SceneObject* grid = _grid.Get();
    if (services == nullptr || grid == nullptr || !_languageButton) {
        Logger::Error("DebugSelectLanguageMenu: needs the platform services, a grid and a button template");
        return;
    }
    // Listeners hold this handle and their own copy of the name, so a click first checks that the
    // menu still exists and does not depend on the loop variable.
    const Handle<DebugSelectLanguageMenu> self(this);
    for (const std::string& name : services->GetLocalization().EnabledLanguages()) {
        SceneObject& button = GetWorld().Instantiate(_languageButton, grid);
        // A template without a child, or without a Text on its first child, gives an unlabelled
        // button that is still bound.
        if (button.ChildCount() > 0) {
            if (Text* label = button.Child(0).GetComponent<Text>()) {
                label->SetText(name);
            }
        }
        if (Button* control = button.GetComponent<Button>()) {
            control->ClickEvent().AddListener([self, name] {
                if (DebugSelectLanguageMenu* menu = self.Get()) {
                    menu->OnClickLevelButton(name);
                }
            });
        }
    }
}

void DebugSelectLanguageMenu::OnClickLevelButton(const std::string& langName) {
    // The language is set before the reload, so that the scene is loaded with the new choice in
    // place.
    if (auto* services = GetWorld().GetSystem<PlatformServices>()) {
        services->GetLocalization().SetCurrentLanguage(langName);
    }
    DebugDataTools::ReloadMainScene();
}

void DebugSelectLanguageMenu::OnClickBackButton() {
    GetWorld().LoadScene(SceneName::DEBUG_MENU);
}

} // namespace crowdrig
