/*
 * Answers the level selection scene's buttons: back loads the debug menu scene, and level clicks
 * are accepted and ignored.
 */
#include "game/debug/LevelSelectMenuController.h"

#include "engine/core/World.h"
#include "game/core/SceneName.h"

namespace crowdrig {

void LevelSelectMenuController::OnClickLevelButton(const std::string&, int) {}

void LevelSelectMenuController::OnClickBackButton() {
    GetWorld().LoadScene(SceneName::DEBUG_MENU);
}

} // namespace crowdrig
