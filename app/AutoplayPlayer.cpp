/*
 * Plays levels without a person by running a small state machine once per frame. Game events only
 * set flags; BeforeFrame reads them and moves from the build, through the start button and the
 * battle, to the end window and back. Gestures are queued on the scripted pointer, and the stages
 * do nothing more until it is idle. All waits are measured in game time from the moment a stage
 * was entered.
 */
#include "app/AutoplayPlayer.h"

#include "app/AutoplayPlanner.h"
#include "app/ScenePeek.h"
#include "content/runtime/GameRuntime.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/RenderSystem.h"
#include "game/core/InGameEvents.h"
#include "game/level/LoadingWindow.h"
#include "game/save/SaveDataManager.h"
#include "game/vehicle/BuildArea.h"

#include <algorithm>
#include <cstdio>

namespace crowdrig {

namespace {

/// Game time a level may take before the player program calls it stuck.
constexpr float LEVEL_TIMEOUT = 300;
/// Frames a drag takes from the supply to its cell: slow enough for the dragger to follow.
constexpr int DRAG_FRAMES = 12;

/// Whether the loading curtain is off the screen (or there is none).
bool CurtainLifted() {
    const LoadingWindow* curtain = LoadingWindow::Instance();
    return curtain == nullptr || curtain->IsLifted();
}

const char* StrategyName(PlacementStrategy strategy) {
    switch (strategy) {
    case PlacementStrategy::Best:
        return "best";
    case PlacementStrategy::Lone:
        return "lone";
    case PlacementStrategy::Edge:
        return "edge";
    }
    return "best";
}

} // namespace

// `_steering` reads the habit from `_options`, not from the moved parameter; this works because
// `_options` is declared, and so initialised, before it.
AutoplayPlayer::AutoplayPlayer(GameRuntime& runtime, ScriptedPointer& pointer, AutoplayOptions options)
    : _runtime(runtime), _pointer(pointer), _options(std::move(options)),
      _steering(runtime, pointer, _options.steer), _lines(runtime.GetWorld(), stdout) {
    InGameEvents::Subscribe(this);
    if (!_options.screenshotsFolder.empty()) {
        std::error_code ignored; // the app checked the folder; a failed picture is reported later
        std::filesystem::create_directories(_options.screenshotsFolder, ignored);
    }
    EnterStage(Stage::WaitForBuild);
}

AutoplayPlayer::~AutoplayPlayer() {
    InGameEvents::Dispose(this);
}

// The first outcome of a level stands: if an enemy gets through and the last phase ends
// afterwards, the level remains lost.
void AutoplayPlayer::OnTriggerEvent(GameEventType eventType) {
    switch (eventType) {
    case GameEventType::InitialPartsGenerated:
        _partsReady = true;
        break;
    case GameEventType::LastPhaseEnded:
        if (!_outcomeKnown) {
            _outcomeKnown = true;
            _won = true;
        }
        break;
    case GameEventType::EnemyReachDeadArea:
        if (!_outcomeKnown) {
            _outcomeKnown = true;
            _won = false;
        }
        break;
    default:
        break;
    }
}

float AutoplayPlayer::SecondsInStage() const {
    return static_cast<float>(_runtime.GetWorld().GetTime().gameTime - _stageStartedAt);
}

// Stage changes go through here so that the stage clock restarts with them; the thresholds in
// BeforeFrame rely on it.
void AutoplayPlayer::EnterStage(Stage stage) {
    _stage = stage;
    _stageStartedAt = _runtime.GetWorld().GetTime().gameTime;
}

void AutoplayPlayer::BeforeFrame() {
    World& world = _runtime.GetWorld();
    // Checked before the pointer, so a queued gesture cannot hold off the time-out. WaitForBuild
    // is exempt because `_levelStartedAt` still belongs to the previous level there.
    if (_stage != Stage::Finished && _stage != Stage::WaitForBuild &&
        world.GetTime().gameTime - _levelStartedAt > LEVEL_TIMEOUT) {
        PrintStuck("");
        _failed = true;
        EnterStage(Stage::Finished);
        return;
    }
    if (!_pointer.Idle()) {
        return; // the last gesture is still being played
    }
    switch (_stage) {
    case Stage::WaitForBuild:
        // After a reload the parts come while the curtain still covers them: the build picture
        // waits until it is fully lifted.
        if (_partsReady && SecondsInStage() > 1.0f && CurtainLifted()) {
            const int level = GameLevel();
            // The same level number as last time means a retry: losing level 3 and playing it
            // again gives attempt 2, and moving on to level 4 gives 1.
            _attempt = level == _level ? _attempt + 1 : 1;
            _level = level;
            _levelStartedAt = world.GetTime().gameTime;
            // Until this point the old outcome stays set, so late events of the previous level are
            // ignored.
            _outcomeKnown = false;
            _tookBattlePicture = false;
            Screenshot("build");
            PlanAndDragParts();
            EnterStage(Stage::Building);
        }
        break;
    case Stage::Building:
        // The drags are done (the pointer is idle); the display counts up shortly after.
        if (SecondsInStage() > 0.5f && !_builtAt) {
            _builtAt = world.GetTime().gameTime;
        }
        if (_builtAt && world.GetTime().gameTime - *_builtAt > 1.0) {
            _builtAt.reset();
            Screenshot("built");
            EnterStage(Stage::WaitForStart);
        }
        break;
    case Stage::WaitForStart:
        if (const BuildArea* area = BuildArea::Find(world)) {
            _builtRate = area->CurrentTotalFireRate(); // what the drops really built
        }
        if (PressButton(START_BUTTON)) {
            // The margin absorbs float rounding: 3.995 built of 4.0 planned is no shortfall. A
            // real one is only reported, and the battle goes on.
            if (_builtRate + 0.01f < _plannedRate) {
                std::fprintf(stderr,
                             "autoplay: level %d built %.1f of the planned %.1f fighters per second\n",
                             _level, _builtRate, _plannedRate);
            }
            EnterStage(Stage::Battle);
        } else if (SecondsInStage() > 10) {
            PrintStuck(" (no start button)");
            _failed = true;
            EnterStage(Stage::Finished);
        }
        break;
    case Stage::Battle:
        if (_outcomeKnown) {
            // The finger must come up here, as the end window is handled by tapping.
            _steering.Lift();
            EnterStage(Stage::WaitForEndWindow);
            break;
        }
        if (!_tookBattlePicture && SecondsInStage() > 4) {
            _tookBattlePicture = true;
            Screenshot("battle");
        }
        _steering.Frame(SecondsInStage());
        break;
    case Stage::WaitForEndWindow:
        if (SecondsInStage() < 1.5f) {
            break;
        }
        if (PressButton(_won ? NEXT_LEVEL_BUTTON : RETRY_BUTTON)) {
            // Requested before FinishLevel, because the file name is numbered from the outcome
            // count.
            Screenshot(_won ? "result" : "failure");
            FinishLevel();
        } else if (SecondsInStage() > 15) {
            PrintStuck(" (no end window)");
            _failed = true;
            EnterStage(Stage::Finished);
        }
        break;
    case Stage::Finished:
        break;
    }
}

void AutoplayPlayer::PlanAndDragParts() {
    World& world = _runtime.GetWorld();
    const Vec2 screen = _runtime.ScreenSize();
    const std::vector<PlannedDrag> drags = PlanDrags(world, _options.strategy, screen, _plannedRate);
    // All drags are queued at once; the idle check in BeforeFrame holds the next stage back until
    // they have been played.
    for (const PlannedDrag& drag : drags) {
        // Press, hold a moment so the part is picked, carry it, let the cell take it, release.
        _pointer.Press(drag.from);
        _pointer.Wait(2);
        for (int i = 1; i <= DRAG_FRAMES; ++i) {
            // Moves in equal steps and ends on the target. For x from 100 to 220, step 6 of 12
            // gives 160. The cast matters, since integer division would give 0 until the last
            // step.
            _pointer.MoveTo(drag.from + (drag.to - drag.from) * (static_cast<float>(i) / DRAG_FRAMES));
        }
        _pointer.Wait(4);
        _pointer.Release();
        _pointer.Wait(6);
    }
}

// False means the button is not to be found at present; callers ask again each frame until their
// own time limit runs out.
bool AutoplayPlayer::PressButton(const char* objectName) {
    const std::optional<Vec2> centre = ScenePeek::ButtonCentre(_runtime.GetWorld(), objectName);
    if (!centre) {
        return false;
    }
    _pointer.Tap(*centre);
    _pointer.Wait(2);
    return true;
}

void AutoplayPlayer::FinishLevel() {
    _lines.Flush(); // the line of the level whose end window was just left
    // Makes WaitForBuild wait for the parts event of the next level instead of acting on the old
    // one.
    _partsReady = false;
    _steering.Lift();
    // Lost plays count too: with `levels` at 3, two losses and a win end the run. The count is
    // read after the flush above, so that it can include the level just played.
    EnterStage(static_cast<int>(Outcomes().size()) >= _options.levels ? Stage::Finished
                                                                      : Stage::WaitForBuild);
}

// Without save data the number of finished plays stands in for the clear count.
int AutoplayPlayer::GameLevel() const {
    SaveDataManager* save = SaveDataManager::Instance();
    return save != nullptr ? save->Data().ClearCount + 1 : static_cast<int>(Outcomes().size()) + 1;
}

void AutoplayPlayer::PrintStuck(const char* why) const {
    std::printf("level=%d outcome=stuck%s attempt=%d\n", _level > 0 ? _level : GameLevel(), why,
                std::max(_attempt, 1));
    std::fflush(stdout);
}

// Numbered by play, not by game level, so a retry does not overwrite earlier pictures. With two
// outcomes so far, "battle" gives level3-battle.png.
void AutoplayPlayer::Screenshot(const char* moment) {
    if (_options.screenshotsFolder.empty()) {
        return;
    }
    const std::string name = "level" + std::to_string(Outcomes().size() + 1) + "-" + moment + ".png";
    _runtime.Render().RequestScreenshot(_options.screenshotsFolder / name);
}

// Losses are what remains after the wins: 5 outcomes with 3 won print lost=2.
void AutoplayPlayer::PrintSummary() const {
    int won = 0;
    const std::vector<LevelOutcome>& outcomes = Outcomes();
    for (const LevelOutcome& outcome : outcomes) {
        won += outcome.won ? 1 : 0;
    }
    std::printf("summary: levels=%zu won=%d lost=%zu strategy=%s steer=%s%s\n", outcomes.size(), won,
                outcomes.size() - static_cast<size_t>(won), StrategyName(_options.strategy),
                SteerHabitName(_options.steer), _failed ? " (stuck)" : "");
}

} // namespace crowdrig
