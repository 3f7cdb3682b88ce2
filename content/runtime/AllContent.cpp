#include "content/runtime/AllContent.h"

#include "game/settings/GameSetting.h"

namespace crowdrig {

void RegisterAllContent(World& world) {}

std::vector<std::string> CheckAllContent(const std::filesystem::path& assetsFolder) {
    std::vector<std::string> problems = GameSetting::CheckSettings(assetsFolder);
    return problems;
}

} // namespace crowdrig
