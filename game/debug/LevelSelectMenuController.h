#pragma once
#include "engine/core/Component.h"

#include <string>

namespace crowdrig {

/// The separate "SelectLevel" scene. Picking a level does nothing; back returns to the debug menu.
class LevelSelectMenuController final : public Component {
public:
    void OnClickLevelButton(const std::string& levelName, int index);
    void OnClickBackButton();
};

} // namespace crowdrig
