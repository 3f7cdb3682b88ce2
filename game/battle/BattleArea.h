#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateRegistry.h"
#include "game/battle/EnemyCore.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

#include <vector>

namespace crowdrig {

/// One phase's battle ground: loads a battle content when created, spawns its enemies, keeps
/// them hidden until the level starts, and wakes them when the stage starts its phase.
class BattleArea final : public Component, public IEventSubscribable<GameEventType> {
public:
    // -- set on the area (all before it is created) --------------------------------------------
    void SetExistsBoss(bool existsBoss) { _existsBoss = existsBoss; }
    bool ExistsBoss() const { return _existsBoss; }
    /// Its local position is where the content goes.
    void SetGroundTransform(SceneObject& ground) { _groundTransform = ground; }
    void SetJointRouteCheckpoints(SceneObject& points) { _jointRouteCheckpoints = points; }
    void SetContentRouteCheckpoints(SceneObject& points) { _contentRouteCheckpoints = points; }
    void SetBattleContentTemplates(std::vector<TemplateId> ids) { _battleContentTemplates = std::move(ids); }
    void SetBattleContentTemplatesTutorial(std::vector<TemplateId> ids) {
        _battleContentTemplatesTutorial = std::move(ids);
    }
    void SetBossBattleContentTemplates(std::vector<TemplateId> ids) {
        _bossBattleContentTemplates = std::move(ids);
    }
    void SetBossBattleContentTemplatesTutorial(std::vector<TemplateId> ids) {
        _bossBattleContentTemplatesTutorial = std::move(ids);
    }
    void SetBattleContentTemplatesCreative(std::vector<TemplateId> ids) {
        _battleContentTemplatesCreative = std::move(ids);
    }
    void SetBossBattleContentTemplatesCreative(std::vector<TemplateId> ids) {
        _bossBattleContentTemplatesCreative = std::move(ids);
    }

    // -- read by the stage ----------------------------------------------------------------------
    /// Shows the content and sets every enemy of the area acting, in order.
    void ActivateArea();
    /// The area's enemies, known from one frame after loading.
    const std::vector<Handle<EnemyCore>>& Enemies() const { return _enemies; }
    int EnemyNum() const { return static_cast<int>(_enemies.size()); }
    /// Nodes whose direct children, in order, are route points.
    Transform* JointRouteCheckpoints() const;
    Transform* ContentRouteCheckpoints() const;
    /// The instantiated content, or null before creation.
    SceneObject* LoadedContent() const { return _loadedContent.Get(); }

    void OnCreate() override;
    void OnRemove() override;
    void OnTriggerEvent(GameEventType eventType) override;

private:
    /// The content template this level uses, by build and level kind; none when the list is empty.
    TemplateId ChooseContent() const;
    void LoadContent(TemplateId content);
    void CollectEnemiesAndHide();

    bool _existsBoss = false;
    Handle<SceneObject> _groundTransform;
    Handle<SceneObject> _jointRouteCheckpoints;
    Handle<SceneObject> _contentRouteCheckpoints;
    std::vector<TemplateId> _battleContentTemplates;
    std::vector<TemplateId> _battleContentTemplatesTutorial;
    std::vector<TemplateId> _bossBattleContentTemplates;
    std::vector<TemplateId> _bossBattleContentTemplatesTutorial;
    std::vector<TemplateId> _battleContentTemplatesCreative;
    std::vector<TemplateId> _bossBattleContentTemplatesCreative;
    std::vector<Handle<EnemyCore>> _enemies;
    Handle<SceneObject> _loadedContent;
};

} // namespace crowdrig
