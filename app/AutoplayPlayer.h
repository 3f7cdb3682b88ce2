#pragma once
#include "app/AutoplaySteering.h"
#include "app/LevelLines.h"
#include "app/LevelOutcome.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace crowdrig {

class GameRuntime;
class ScriptedPointer;

enum class PlacementStrategy {
    Best = 0, // the placement with the highest total fire rate the adjacency rule allows
    Lone = 1, // one cannon next to the base, nothing else
    Edge = 2, // one cannon as far to the side of the base's row as the other parts can carry it:
              // a newcomer's aim at its worst
};

struct AutoplayOptions {
    int levels = 1;
    PlacementStrategy strategy = PlacementStrategy::Best;
    SteerHabit steer = SteerHabit::Track;
    std::filesystem::path screenshotsFolder; // empty: no pictures
};

/// A player program that plays through the pointer only: it reads the supply and the grid from
/// the scene, drags parts onto cells, presses the start button by its screen rectangle, steers
/// during the phases and presses the next-level or retry button.
class AutoplayPlayer final : public IEventSubscribable<GameEventType> {
public:
    AutoplayPlayer(GameRuntime& runtime, ScriptedPointer& pointer, AutoplayOptions options);
    ~AutoplayPlayer() override;
    AutoplayPlayer(const AutoplayPlayer&) = delete;
    AutoplayPlayer& operator=(const AutoplayPlayer&) = delete;

    /// Decides this frame's pointer moves; call before each tick.
    void BeforeFrame();
    bool Done() const { return _stage == Stage::Finished; }
    /// True when a level got stuck (no outcome in time) or the game could not be played.
    bool Failed() const { return _failed; }
    /// The levels played to their end, as their level lines tell them.
    const std::vector<LevelOutcome>& Outcomes() const { return _lines.Outcomes(); }
    void PrintSummary() const;

    void OnTriggerEvent(GameEventType eventType) override;

private:
    enum class Stage { WaitForBuild, Building, WaitForStart, Battle, WaitForEndWindow, Finished };

    void EnterStage(Stage stage);
    void PlanAndDragParts();
    bool PressButton(const char* objectName);
    void FinishLevel();
    void Screenshot(const char* moment);
    float SecondsInStage() const;
    /// The level the game shows: its clear count + 1.
    int GameLevel() const;
    void PrintStuck(const char* why) const;

    GameRuntime& _runtime;
    ScriptedPointer& _pointer;
    AutoplayOptions _options;
    Stage _stage = Stage::WaitForBuild;
    double _stageStartedAt = 0;
    double _levelStartedAt = 0; // for the time-out
    bool _partsReady = false;
    bool _outcomeKnown = false;
    bool _won = false;
    bool _failed = false;
    bool _tookBattlePicture = false;
    float _plannedRate = 0; // what the search expects the placement to give
    float _builtRate = 0;   // what the rate display counted after the drops
    std::optional<double> _builtAt;
    AutoplaySteering _steering;
    int _level = 0;    // the game's level number of the level being played
    int _attempt = 0;  // plays of `_level` so far, this one included
    LevelLines _lines; // prints each level's line on standard output
};

} // namespace crowdrig
