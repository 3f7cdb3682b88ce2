#pragma once

namespace crowdrig {

class GameManager;

/// The three process-wide level flags. Anyone reads them; only the game manager writes them,
/// through the moments below. All start false when the application starts.
class LevelFlags final {
public:
    /// The level being played is the tutorial level. Fixed for one main-scene load.
    static bool IsTutorialLevel() { return _isTutorialLevel; }
    /// The start button has been pressed in the current level.
    static bool LevelStarted() { return _levelStarted; }
    /// The hidden debug access has been unlocked; survives every reload.
    static bool IsRuntimeDebugEnabled() { return _isRuntimeDebugEnabled; }

private:
    friend class GameManager;
    friend struct LevelFlagsTestAccess;

    /// The main scene's game manager is created: the tutorial is the level played before any clear.
    static void OnGameManagerCreated(int clearCount) { _isTutorialLevel = clearCount == 0; }
    static void OnLevelStartButtonPressed() { _levelStarted = true; }
    /// The game manager goes with its scene: the per-level flags return to false.
    static void OnGameManagerRemoved() {
        _isTutorialLevel = false;
        _levelStarted = false;
    }
    /// Never set back: the unlock lasts until the application restarts.
    static void OnRuntimeDebugEnabled() { _isRuntimeDebugEnabled = true; }
    /// The values of a fresh process.
    static void ResetForNewRun() {
        _isTutorialLevel = false;
        _levelStarted = false;
        _isRuntimeDebugEnabled = false;
    }

    static inline bool _isTutorialLevel = false;
    static inline bool _levelStarted = false;
    static inline bool _isRuntimeDebugEnabled = false;
};

} // namespace crowdrig
