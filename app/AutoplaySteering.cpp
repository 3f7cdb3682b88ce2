#include "app/AutoplaySteering.h"

#include "content/runtime/GameRuntime.h"
#include "engine/input/ScriptedPointer.h"
#include "game/battle/EnemyCore.h"
#include "game/player/PlayerCore.h"
#include "game/settings/GameSetting.h"
#include "game/vehicle/VehicleParts.h"
#include "game/vehicle/VehicleWeapon.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace crowdrig {

namespace {

/// Tracking: the share of the remaining distance the finger covers per frame and the most it
/// moves in one frame (share of the screen width).
constexpr float STEER_GAIN = 0.2f;
constexpr float MAX_STEER = 0.03f;
/// Where on the screen the finger rests (share of the height).
constexpr float FINGER_HEIGHT = 0.25f;
/// Sweeping: one full sweep, side to side and back, in this many seconds.
constexpr float SWEEP_PERIOD = 2.0f;

/// X of the nearest living enemy ahead of `from`, the next to break through (of a row, the
/// leftmost), or none.
std::optional<float> NearestEnemyX(const World& world, const Vec3& from) {
    std::optional<float> x;
    float nearest = 0;
    for (const EnemyCore* enemy : world.Components<EnemyCore>()) {
        const Vec3 at = enemy->Owner().GetTransform().Position();
        if (enemy->IsDead() || at.z <= from.z) {
            continue;
        }
        const float distance = at.z - from.z;
        if (!x || distance < nearest || (distance == nearest && at.x < *x)) {
            nearest = distance;
            x = at.x;
        }
    }
    return x;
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

/// A triangle wave through 0 at the start: up to 1 at a quarter, down to -1 at three quarters.
float Triangle(float phase) {
    const float u = phase - std::floor(phase);
    if (u < 0.25f) {
        return 4 * u;
    }
    return u < 0.75f ? 2 - 4 * u : 4 * u - 4;
}

} // namespace

std::optional<SteerHabit> SteerHabitNamed(std::string_view name) {
    for (const SteerHabit habit : {SteerHabit::Track, SteerHabit::Sweep, SteerHabit::None}) {
        if (name == SteerHabitName(habit)) {
            return habit;
        }
    }
    return std::nullopt;
}

const char* SteerHabitName(SteerHabit habit) {
    switch (habit) {
    case SteerHabit::Track:
        return "track";
    case SteerHabit::Sweep:
        return "sweep";
    case SteerHabit::None:
        return "none";
    }
    return "track";
}

AutoplaySteering::AutoplaySteering(GameRuntime& runtime, ScriptedPointer& pointer, SteerHabit habit)
    : _runtime(runtime), _pointer(pointer), _habit(habit) {}

void AutoplaySteering::Frame(float battleSeconds) {
    switch (_habit) {
    case SteerHabit::Track:
        Track();
        break;
    case SteerHabit::Sweep:
        Sweep(battleSeconds);
        break;
    case SteerHabit::None:
        break;
    }
}

void AutoplaySteering::Lift() {
    if (_fingerDown) {
        _pointer.Release();
        _fingerDown = false;
    }
}

void AutoplaySteering::Track() {
    // Keep the cannons lined up with the nearest living enemy: hold the finger down and move it
    // by the distance still to go, picking it up near the screen edge.
    World& world = _runtime.GetWorld();
    const Vec2 screen = _runtime.ScreenSize();
    if (!_fingerDown) {
        _fingerX = screen.x / 2;
        _pointer.Press({_fingerX, screen.y * FINGER_HEIGHT});
        _fingerDown = true;
        return;
    }
    const PlayerCore* player = world.Components<PlayerCore>().First();
    const Transform* vehicle = player != nullptr ? player->PlayerVehicle() : nullptr;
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
        Lift(); // and put the finger down in the middle again
        return;
    }
    _fingerX = next;
    _pointer.MoveTo({_fingerX, screen.y * FINGER_HEIGHT});
}

void AutoplaySteering::Sweep(float battleSeconds) {
    // The finger travel that takes the vehicle from the middle to the edge of its road: a person
    // sees where the vehicle stops and sweeps that far, not further.
    const Vec2 screen = _runtime.ScreenSize();
    const CharacterSetting& character = GameSetting::Character();
    const float reach =
        character.HMoveSpeed > 0 ? std::min(0.45f, character.HMoveDisLimit / character.HMoveSpeed) : 0.0f;
    const float x = screen.x * (0.5f + reach * Triangle(battleSeconds / SWEEP_PERIOD));
    if (!_fingerDown) {
        _pointer.Press({x, screen.y * FINGER_HEIGHT});
        _fingerDown = true;
    } else {
        _pointer.MoveTo({x, screen.y * FINGER_HEIGHT});
    }
    _fingerX = x;
}

} // namespace crowdrig
