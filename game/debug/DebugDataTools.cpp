/*
 * Edits the save record through the global save manager and forwards scene reloads and haptics,
 * keeping no state of its own. The two save data edits first check for their manager, and log an
 * error and return without it. Resetting the data does not reload the scene: callers do that as a
 * separate call afterwards.
 */
#include "game/debug/DebugDataTools.h"

#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/Logger.h"
#include "game/level/GameManager.h"
#include "game/save/SaveDataManager.h"
#include "game/settings/GameSetting.h"

#include <numeric>

namespace crowdrig {

namespace {

// Gives 0 to count - 1 in order: a count of 3 gives {0, 1, 2}, and 0 gives an empty list.
std::vector<int32_t> AllIndices(size_t count) {
    std::vector<int32_t> indices(count);
    std::iota(indices.begin(), indices.end(), 0);
    return indices;
}

} // namespace

void DebugDataTools::UnlockAllSkins() {
    SaveDataManager* manager = SaveDataManager::Instance();
    if (manager == nullptr || !GameSetting::IsLoaded()) {
        Logger::Error("DebugDataTools: unlocking skins needs the save manager and the skin settings");
        return;
    }
    const SkinSetting& skins = GameSetting::Skin();
    SaveData& data = manager->Data();
    // The lists are replaced, not extended, so a second run leaves no duplicate indices.
    data.UnlockedCharSkins = AllIndices(skins.CharSkins.size());
    data.UnlockedBodySkins = AllIndices(skins.BodySkins.size());
    data.UnlockedCockpitSkins = AllIndices(skins.CockpitSkins.size());
}

void DebugDataTools::DeleteAndReloadSaveData() {
    SaveDataManager* manager = SaveDataManager::Instance();
    if (manager == nullptr) {
        Logger::Error("DebugDataTools: no SaveDataManager to reset");
        return;
    }
    manager->DeleteAll();
    manager->Load();
}

void DebugDataTools::ReloadMainScene() {
    GameManager::ReloadMainScene();
}

void DebugDataTools::MediumImpact(World& world) {
    if (auto* services = world.GetSystem<PlatformServices>()) {
        services->GetHaptics().Play(HapticPulse::MediumImpact);
    }
}

} // namespace crowdrig
