/*
 * Gives the windows static access to haptics, the save record, the creative flag and scene reload.
 * Haptic calls are dropped silently when the world has no platform services, while a missing save
 * manager is logged and returned as null, so callers must check the pointer.
 */
#include "game/ui/UiServices.h"

#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/Logger.h"
#include "game/level/GameManager.h"
#include "game/save/SaveDataManager.h"
#include "game/settings/GameSetting.h"

namespace crowdrig {

namespace {

// Created on first use, which avoids any dependence on static initialisation order. It is shared
// by all worlds and stays set until replaced.
std::function<void()>& ReloadAction() {
    static std::function<void()> action;
    return action;
}

} // namespace

void UiServices::PlayHaptic(World& world, HapticPulse pulse) {
    if (auto* services = world.GetSystem<PlatformServices>()) {
        services->GetHaptics().Play(pulse);
    }
}

void UiServices::SetHapticsEnabled(World& world, bool enabled) {
    if (auto* services = world.GetSystem<PlatformServices>()) {
        services->GetHaptics().SetEnabled(enabled);
    }
}

SaveData* UiServices::Save(World& world) {
    if (SaveDataManager* manager = SaveDataManager::Instance()) {
        return &manager->Data();
    }
    Logger::Error("UI: no SaveDataManager in the world");
    return nullptr;
}

bool UiServices::IsCreative() {
    // The loaded check comes first so that the settings are not read before they exist; until then
    // the answer is false.
    return GameSetting::IsLoaded() && GameSetting::General().IsCreative;
}

void UiServices::ReloadMainScene(World& world) {
    // An empty function tests false, so installing an empty action brings back the game manager
    // path.
    if (const std::function<void()>& action = ReloadAction()) {
        action();
        return;
    }
    GameManager::ReloadMainScene();
}

void UiServices::SetReloadMainScene(std::function<void()> action) {
    ReloadAction() = std::move(action);
}

} // namespace crowdrig
