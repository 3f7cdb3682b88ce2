#pragma once

namespace crowdrig {

class World;

/// Data edits shared by the debug window and the debug menu scene.
class DebugDataTools final {
public:
    /// Every character, body and cockpit skin of the skin settings becomes unlocked.
    static void UnlockAllSkins();
    /// Forgets the stored progress and starts again from a fresh record: delete, then load.
    static void DeleteAndReloadSaveData();
    /// Ends the level and loads the main scene anew (through the level flow's reload).
    static void ReloadMainScene();
    /// Plays a medium-impact pulse, if the world has haptics.
    static void MediumImpact(World& world);
};

} // namespace crowdrig
