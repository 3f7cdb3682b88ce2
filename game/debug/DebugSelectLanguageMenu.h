#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TemplateRegistry.h"

#include <string>

namespace crowdrig {

class SceneObject;

/// The separate "SelectLanguage" scene: one button per enabled language.
class DebugSelectLanguageMenu final : public Component {
public:
    /// `grid` holds the buttons; `languageButton` builds one, its first child carrying the label.
    void SetGrid(SceneObject* grid) { _grid = grid; }
    void SetLanguageButton(TemplateId languageButton) { _languageButton = languageButton; }

    /// Switches the language and goes back to the game.
    void OnClickLevelButton(const std::string& langName);
    void OnClickBackButton();

    void OnStart() override;

private:
    Handle<SceneObject> _grid;
    TemplateId _languageButton;
};

} // namespace crowdrig
