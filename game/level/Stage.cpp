/*
 * Moves a level through its battle areas by counting EnemyDeath events. The start button begins
 * the first phase; the kill that fills an area's enemy number advances the index and fires
 * PhaseEnded, and the next area wakes when PlayerReachPhaseStartPos arrives. In the last area that
 * kill fires LastPhaseEnded and the index stays.
 */
#include "game/level/Stage.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/audio/GameSounds.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"

namespace crowdrig {

namespace {

void AppendChildPositions(const Transform* node, std::vector<Vec3>& out) {
    if (node == nullptr) {
        return;
    }
    for (SceneObject* child : node->Owner().Children()) {
        out.push_back(child->GetTransform().Position());
    }
}

} // namespace

BattleArea* Stage::AreaAt(int index) const {
    // Callers may ask for an index outside the list, such as -1 for the area before the first
    // phase, and get null.
    if (index < 0 || index >= static_cast<int>(_battleAreas.size())) {
        return nullptr;
    }
    return _battleAreas[static_cast<size_t>(index)].Get();
}

const std::vector<Handle<EnemyCore>>& Stage::CurrentPhaseEnemies() const {
    static const std::vector<Handle<EnemyCore>> none;
    const BattleArea* area = AreaAt(_currentPhaseIndex);
    return area != nullptr ? area->Enemies() : none;
}

void Stage::StartPhase() {
    // Reset before the area wakes, so a death from that moment on counts towards the new phase.
    _killedEnemyCount = 0;
    if (BattleArea* area = AreaAt(_currentPhaseIndex)) {
        area->ActivateArea();
    } else {
        Logger::Error("Stage: no battle area for the phase to start");
    }
    InGameEvents::Trigger(GameEventType::PhaseStarted);
}

std::vector<Vec3> Stage::GetRouteForCurrentPhase() const {
    std::vector<Vec3> route;
    // Phase 0 has no previous area, so its route is the joint checkpoints of area 0 alone. In
    // phase 2 the content checkpoints of area 1 come first, then the joint checkpoints of area 2.
    if (const BattleArea* previous = AreaAt(_currentPhaseIndex - 1)) {
        AppendChildPositions(previous->ContentRouteCheckpoints(), route);
    }
    if (const BattleArea* current = AreaAt(_currentPhaseIndex)) {
        AppendChildPositions(current->JointRouteCheckpoints(), route);
    }
    return route;
}

void Stage::OnCreate() {
    InGameEvents::Subscribe(this);
}

void Stage::OnStart() {
    if (_battleAreas.empty()) {
        Logger::Error("Stage: a stage needs at least one battle area");
    }
    _lastPhaseIndex = static_cast<int>(_battleAreas.size()) - 1;
}

void Stage::OnRemove() {
    InGameEvents::Dispose(this);
}

void Stage::CountKill() {
    ++_killedEnemyCount;
    const BattleArea* area = AreaAt(_currentPhaseIndex);
    // Equality, not "at least": a count that runs past the number never ends the phase again.
    if (area == nullptr || _killedEnemyCount != area->EnemyNum()) {
        return;
    }
    if (_currentPhaseIndex == _lastPhaseIndex) {
        InGameEvents::Trigger(GameEventType::LastPhaseEnded);
    } else {
        // Advanced before PhaseEnded goes out, so a listener that asks for the route or the
        // enemies gets those of the next area.
        ++_currentPhaseIndex;
        GameSounds::Play(GetWorld(), SoundCue::PhaseCleared);
        InGameEvents::Trigger(GameEventType::PhaseEnded);
    }
}

void Stage::OnTriggerEvent(GameEventType eventType) {
    switch (eventType) {
    case GameEventType::LevelStartButtonPressed:
    case GameEventType::PlayerReachPhaseStartPos:
        StartPhase();
        break;
    case GameEventType::EnemyDeath:
        CountKill();
        break;
    default:
        break;
    }
}

} // namespace crowdrig
