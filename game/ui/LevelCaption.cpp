#include "game/ui/LevelCaption.h"

#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"
#include "game/save/SaveData.h"
#include "game/ui/UiServices.h"

#include <fmt/format.h>

namespace crowdrig {

std::string LevelCaption(World& world) {
    auto* services = world.GetSystem<PlatformServices>();
    const std::string word =
        services != nullptr ? services->GetLocalization().GetTerm("Generic/Level") : "Level";
    const SaveData* save = UiServices::Save(world);
    // Widened: the level after the largest count is still a number.
    const int64_t level = static_cast<int64_t>(save != nullptr ? save->ClearCount : 0) + 1;
    return fmt::format("{0} {1}", word, level);
}

} // namespace crowdrig
