#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "game/battle/BattleArea.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

#include <vector>

namespace crowdrig {

class EnemyCore;

/// Runs a level as a chain of phases, one per battle area: a phase starts, its enemies die one
/// by one, and the last death ends the phase (or, in the last area, the level). Sits on the root
/// of every stage template, which carries the tag "Stage".
class Stage final : public Component, public IEventSubscribable<GameEventType> {
public:
    /// Set on the template: battle area i is phase i.
    void SetBattleAreas(std::vector<Handle<BattleArea>> areas) { _battleAreas = std::move(areas); }
    const std::vector<Handle<BattleArea>>& BattleAreas() const { return _battleAreas; }

    /// The enemies of the current phase's area; empty when there is no such area.
    const std::vector<Handle<EnemyCore>>& CurrentPhaseEnemies() const;
    /// Starts the current phase: a fresh kill count, the area awake, `PhaseStarted`.
    void StartPhase();
    /// From the end of the previous area to the start of the current one, in world positions:
    /// the previous area's content route, then the current area's joint route.
    std::vector<Vec3> GetRouteForCurrentPhase() const;

    int CurrentPhaseIndex() const { return _currentPhaseIndex; }
    int LastPhaseIndex() const { return _lastPhaseIndex; }
    int KilledEnemyCount() const { return _killedEnemyCount; }

    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;
    void OnTriggerEvent(GameEventType eventType) override;

private:
    BattleArea* AreaAt(int index) const;
    void CountKill();

    std::vector<Handle<BattleArea>> _battleAreas;
    int _lastPhaseIndex = 0;
    int _currentPhaseIndex = 0;
    int _killedEnemyCount = 0;
};

} // namespace crowdrig
