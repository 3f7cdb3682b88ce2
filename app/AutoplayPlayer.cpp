#include "app/AutoplayPlayer.h"

#include "app/AutoplayPlanner.h"
#include "app/ScenePeek.h"
#include "content/runtime/GameRuntime.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/RenderSystem.h"
#include "game/battle/EnemyCore.h"
#include "game/core/InGameEvents.h"
#include "game/level/LoadingWindow.h"
#include "game/player/PlayerCore.h"
#include "game/save/SaveDataManager.h"
#include "game/settings/GameSetting.h"
#include "game/vehicle/BuildArea.h"
#include "game/vehicle/VehicleParts.h"
#include "game/vehicle/VehicleWeapon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace crowdrig {

namespace {

/// Game time a level may take before the player program calls it stuck.
constexpr float LEVEL_TIMEOUT = 300;
/// Frames a drag takes from the supply to its cell: slow enough for the dragger to follow.
constexpr int DRAG_FRAMES = 12;
/// Steering: the share of the remaining distance the finger covers per frame, the most it moves
/// in one frame (share of the screen width) and where on the screen it rests (share of the height).
constexpr float STEER_GAIN = 0.2f;
constexpr float MAX_STEER = 0.03f;
constexpr float FINGER_HEIGHT = 0.25f;
/// The x of the nearest living enemy ahead of `from` (the next to break through), or none.
std::optional<float> NearestEnemyX(const World& world, const Vec3& from) {
    std::optional<std::pair<float, float>> nearest; // distance, x
    for (const EnemyCore* enemy : world.Components<EnemyCore>()) {
        const Vec3 at = enemy->Owner().GetTransform().Position();
        const std::pair<float, float> candidate{at.z - from.z, at.x};
        if (!enemy->IsDead() && at.z > from.z && (!nearest || candidate < *nearest)) {
            nearest = candidate;
        }
    }
    if (!nearest) {
        return std::nullopt;
    }
    return nearest->second;
}

/// Whether the loading curtain is off the screen (or there is none).
bool CurtainLifted() {
    const LoadingWindow* curtain = LoadingWindow::Instance();
    return curtain == nullptr || curtain->IsLifted();
}

/// Where the fighters leave from: the mean x of the placed cannons, else the vehicle's.
float CannonsX(const World& world, const Transform& vehicle) {
    float sum = 0;
    int count = 0;
    for (const VehicleParts* part : world.Components<VehicleParts>()) {
        if (part->IsPlaced() && part->Owner().GetComponent<VehicleWeapon>() != nullptr) {
            sum += part->Owner().GetTransform().Position().x;
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : vehicle.Position().x;
}

} // namespace

AutoplayPlayer::AutoplayPlayer(GameRuntime& runtime, ScriptedPointer& pointer, AutoplayOptions options)
    : _runtime(runtime), _pointer(pointer), _options(std::move(options)) {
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

void AutoplayPlayer::EnterStage(Stage stage) {
    _stage = stage;
    _stageStartedAt = _runtime.GetWorld().GetTime().gameTime;
}

void AutoplayPlayer::BeforeFrame() {
    World& world = _runtime.GetWorld();
    if (_stage != Stage::Finished && _stage != Stage::WaitForBuild &&
        world.GetTime().gameTime - _levelStartedAt > LEVEL_TIMEOUT) {
        std::printf("level=%d outcome=stuck\n", static_cast<int>(_outcomes.size()) + 1);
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
            _levelStartedAt = world.GetTime().gameTime;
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
            if (_builtRate + 0.01f < _plannedRate) {
                std::fprintf(stderr,
                             "autoplay: level %zu built %.1f of the planned %.1f fighters per second\n",
                             _outcomes.size() + 1, _builtRate, _plannedRate);
            }
            EnterStage(Stage::Battle);
        } else if (SecondsInStage() > 10) {
            std::printf("level=%d outcome=stuck (no start button)\n", static_cast<int>(_outcomes.size()) + 1);
            _failed = true;
            EnterStage(Stage::Finished);
        }
        break;
    case Stage::Battle:
        if (_outcomeKnown) {
            if (_fingerDown) {
                _pointer.Release();
                _fingerDown = false;
            }
            EnterStage(Stage::WaitForEndWindow);
            break;
        }
        if (!_tookBattlePicture && SecondsInStage() > 4) {
            _tookBattlePicture = true;
            Screenshot("battle");
        }
        Steer();
        break;
    case Stage::WaitForEndWindow:
        if (SecondsInStage() < 1.5f) {
            break;
        }
        if (PressButton(_won ? NEXT_LEVEL_BUTTON : RETRY_BUTTON)) {
            Screenshot(_won ? "result" : "failure");
            FinishLevel(_won);
        } else if (SecondsInStage() > 15) {
            std::printf("level=%d outcome=stuck (no end window)\n", static_cast<int>(_outcomes.size()) + 1);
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
    for (const PlannedDrag& drag : drags) {
        // Press, hold a moment so the part is picked, carry it, let the cell take it, release.
        _pointer.Press(drag.from);
        _pointer.Wait(2);
        for (int i = 1; i <= DRAG_FRAMES; ++i) {
            _pointer.MoveTo(drag.from + (drag.to - drag.from) * (static_cast<float>(i) / DRAG_FRAMES));
        }
        _pointer.Wait(4);
        _pointer.Release();
        _pointer.Wait(6);
    }
}

bool AutoplayPlayer::PressButton(const char* objectName) {
    const std::optional<Vec2> centre = ScenePeek::ButtonCentre(_runtime.GetWorld(), objectName);
    if (!centre) {
        return false;
    }
    _pointer.Tap(*centre);
    _pointer.Wait(2);
    return true;
}

void AutoplayPlayer::Steer() {
    // Keep the vehicle lined up with the nearest living enemies, as a person would: hold the
    // finger down and move it by the distance still to go, picking it up near the screen edge.
    World& world = _runtime.GetWorld();
    const Vec2 screen = _runtime.ScreenSize();
    const PlayerCore* player = world.Components<PlayerCore>().First();
    const Transform* vehicle = player != nullptr ? player->PlayerVehicle() : nullptr;
    if (!_fingerDown) {
        _fingerX = screen.x / 2;
        _pointer.Press({_fingerX, screen.y * FINGER_HEIGHT});
        _fingerDown = true;
        return;
    }
    float moveBy = 0;
    if (vehicle != nullptr) {
        const std::optional<float> aim = NearestEnemyX(world, vehicle->Position());
        const float speed = GameSetting::Character().HMoveSpeed;
        if (aim && speed > 0) {
            const float pixelsPerUnit = screen.x / speed;
            moveBy = std::clamp((*aim - CannonsX(world, *vehicle)) * pixelsPerUnit * STEER_GAIN,
                                -screen.x * MAX_STEER, screen.x * MAX_STEER);
        }
    }
    const float next = _fingerX + moveBy;
    if (next < screen.x * 0.1f || next > screen.x * 0.9f) {
        _pointer.Release(); // lift and put the finger down in the middle again
        _fingerDown = false;
        return;
    }
    _fingerX = next;
    _pointer.MoveTo({_fingerX, screen.y * FINGER_HEIGHT});
}

void AutoplayPlayer::FinishLevel(bool won) {
    World& world = _runtime.GetWorld();
    LevelOutcome outcome;
    outcome.level = static_cast<int>(_outcomes.size()) + 1;
    outcome.won = won;
    outcome.rate = _builtRate;
    outcome.seconds = static_cast<float>(world.GetTime().gameTime - _levelStartedAt);
    if (SaveDataManager* save = SaveDataManager::Instance()) {
        outcome.coins = save->Data().StoredCoin;
    }
    _outcomes.push_back(outcome);
    std::printf("level=%d outcome=%s rate=%.1f seconds=%.1f coins=%d\n", outcome.level, won ? "won" : "lost",
                outcome.rate, outcome.seconds, outcome.coins);
    std::fflush(stdout);
    _partsReady = false;
    _fingerDown = false;
    EnterStage(static_cast<int>(_outcomes.size()) >= _options.levels ? Stage::Finished : Stage::WaitForBuild);
}

void AutoplayPlayer::Screenshot(const char* moment) {
    if (_options.screenshotsFolder.empty()) {
        return;
    }
    const std::string name = "level" + std::to_string(_outcomes.size() + 1) + "-" + moment + ".png";
    _runtime.Render().RequestScreenshot(_options.screenshotsFolder / name);
}

void AutoplayPlayer::PrintSummary() const {
    int won = 0;
    for (const LevelOutcome& outcome : _outcomes) {
        won += outcome.won ? 1 : 0;
    }
    std::printf("summary: levels=%zu won=%d lost=%zu strategy=%s%s\n", _outcomes.size(), won,
                _outcomes.size() - static_cast<size_t>(won),
                _options.strategy == PlacementStrategy::Best ? "best" : "lone", _failed ? " (stuck)" : "");
}

} // namespace crowdrig
