/*
 * Chooses a battle content template for an area, instantiates it under the area's object and has
 * its spawners run, all during creation. A frame later the enemies are gathered into _enemies and
 * the content is switched off. The level start button shows the content again, and ActivateArea
 * starts the enemies gathered by then.
 */
#include "game/battle/BattleArea.h"

#include "engine/core/World.h"
#include "game/battle/EnemyCore.h"
#include "game/battle/EnemySpawner.h"
#include "game/core/InGameEvents.h"
#include "game/core/LevelFlags.h"
#include "game/core/ListExtensions.h"
#include "game/core/Logger.h"
#include "game/settings/GameSetting.h"

namespace crowdrig {

void BattleArea::OnCreate() {
    // Comes before the choice of content, so an area left without any still receives events; the
    // null checks on _loadedContent cover that case.
    InGameEvents::Subscribe(this);
    const TemplateId content = ChooseContent();
    if (!content) {
        Logger::Error("BattleArea: no battle content to load in " + Owner().Name());
        return;
    }
    LoadContent(content);
}

void BattleArea::OnRemove() {
    InGameEvents::Dispose(this);
}

TemplateId BattleArea::ChooseContent() const {
    // The creative build is checked first: a promotional recording never plays the tutorial.
    if (GameSetting::General().IsCreative) {
        const std::vector<TemplateId>& list =
            _existsBoss ? _bossBattleContentTemplatesCreative : _battleContentTemplatesCreative;
        // Takes the first template instead of a random one, so the same list gives the same
        // content each time.
        return list.empty() ? TemplateId{} : list.front();
    }
    const std::vector<TemplateId>* list = nullptr;
    if (LevelFlags::IsTutorialLevel()) {
        list = _existsBoss ? &_bossBattleContentTemplatesTutorial : &_battleContentTemplatesTutorial;
    } else {
        list = _existsBoss ? &_bossBattleContentTemplates : &_battleContentTemplates;
    }
    // There is no fallback to another list: a tutorial boss area with no tutorial boss templates
    // gets an empty id, and OnCreate then loads nothing.
    if (list->empty()) {
        return {};
    }
    return ListExtensions::GetRandomElement(*list, GetWorld().GetRandom());
}

void BattleArea::LoadContent(TemplateId content) {
    World& world = GetWorld();
    SceneObject& loaded = world.Instantiate(content, Vec3(0), QUAT_IDENTITY, &Owner());
    Transform& placed = loaded.GetTransform();
    const SceneObject* ground = _groundTransform.Get();
    // Only the position comes from the ground object; without one the content sits at the area's
    // own origin.
    placed.SetLocalPosition(ground != nullptr ? ground->GetTransform().LocalPosition() : Vec3(0));
    placed.SetLocalRotation(QUAT_IDENTITY);
    _loadedContent = loaded;

    for (EnemySpawner* spawner : Owner().GetComponentsInChildren<EnemySpawner>()) {
        if (spawner->IsEnabled()) {
            spawner->Spawn();
        }
    }
    // Until this runs, the content stays active and the enemies just spawned are not yet in
    // _enemies.
    ExecNextFrame([this] { CollectEnemiesAndHide(); });
}

void BattleArea::CollectEnemiesAndHide() {
    _enemies.clear();
    // The search starts at the area's object, so enemies outside the loaded content are gathered
    // too, though only the content is hidden.
    for (EnemyCore* enemy : Owner().GetComponentsInChildren<EnemyCore>()) {
        if (enemy->IsEnabled()) {
            _enemies.emplace_back(enemy);
        }
    }
    if (SceneObject* content = _loadedContent.Get()) {
        content->SetActive(false);
    }
}

void BattleArea::OnTriggerEvent(GameEventType eventType) {
    if (eventType != GameEventType::LevelStartButtonPressed) {
        return;
    }
    if (SceneObject* content = _loadedContent.Get()) {
        content->SetActive(true);
    }
}

void BattleArea::ActivateArea() {
    if (SceneObject* content = _loadedContent.Get()) {
        content->SetActive(true);
    }
    for (const Handle<EnemyCore>& handle : _enemies) {
        // An enemy that is gone since the gathering yields null here and is skipped.
        if (EnemyCore* enemy = handle.Get()) {
            enemy->StartAction();
        }
    }
}

Transform* BattleArea::JointRouteCheckpoints() const {
    SceneObject* points = _jointRouteCheckpoints.Get();
    return points != nullptr ? &points->GetTransform() : nullptr;
}

Transform* BattleArea::ContentRouteCheckpoints() const {
    SceneObject* points = _contentRouteCheckpoints.Get();
    return points != nullptr ? &points->GetTransform() : nullptr;
}

} // namespace crowdrig
