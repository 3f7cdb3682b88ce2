#pragma once
#include "game/core/ContextValue.h"

namespace crowdrig {

class GameManager;
class World;

/// The three level flags. Anyone reads them; only the game manager writes them, through the
/// moments below. They live in the bound world's game context, so all three are false in a new
/// world, as when the application starts.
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

    // The game manager writes the flags of its own world, bound or not (it is removed with its
    // world, after the binding may have gone).

    /// The main scene's game manager is created: the tutorial is the level played before any clear.
    static void OnGameManagerCreated(World& world, int clearCount) {
        _isTutorialLevel.In(GameContext::Of(world)) = clearCount == 0;
    }
    static void OnLevelStartButtonPressed(World& world) { _levelStarted.In(GameContext::Of(world)) = true; }
    /// The game manager goes with its scene: the per-level flags return to false.
    static void OnGameManagerRemoved(World& world) {
        GameContext& context = GameContext::Of(world);
        _isTutorialLevel.In(context) = false;
        _levelStarted.In(context) = false;
    }
    /// Never set back: the unlock lasts as long as the world (the application's run).
    static void OnRuntimeDebugEnabled(World& world) {
        _isRuntimeDebugEnabled.In(GameContext::Of(world)) = true;
    }

    static inline ContextValue<bool> _isTutorialLevel{false};
    static inline ContextValue<bool> _levelStarted{false};
    static inline ContextValue<bool> _isRuntimeDebugEnabled{false};
};

} // namespace crowdrig
