#pragma once
#include "engine/platform/HapticPulse.h"

#include <functional>

namespace crowdrig {

class World;
struct SaveData;

/// The device services and shared state the windows reach, each guarded so that a world set up
/// without them (a component test) logs instead of crashing.
class UiServices final {
public:
    UiServices() = delete;

    static void PlayHaptic(World& world, HapticPulse pulse);
    static void SetHapticsEnabled(World& world, bool enabled);
    /// The save record in memory, or null (logged) when there is no save manager.
    static SaveData* Save(World& world);
    static bool IsCreative();
    /// Reloads the main scene for the next level or a retry, through the game manager unless
    /// a test installed an action of its own.
    static void ReloadMainScene(World& world);
    static void SetReloadMainScene(std::function<void()> action);
};

} // namespace crowdrig
