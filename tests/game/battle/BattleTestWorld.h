/*
 * Builds a headless game world in which battle tests place enemies, strikes and crowd members and
 * then tick physics over them. The constructor copies the settings folder to a temporary place and
 * registers recording platform services, but it loads no settings; the derived fixture does that
 * through LoadSettings before its tests build anything. MakeEnemy, Strike and CrowdMember only
 * create objects, and contact between them is worked out when the test ticks the world. Results
 * are read from the components, from an EventLog for bus events, and through the haptics pointer.
 */
#pragma once
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/RecordingKeyValueStore.h"
#include "engine/platform/RecordingLocalization.h"
#include "engine/platform/StorePlayerPrefs.h"
#include "engine/world/WorldBuilder.h"
#include "game/battle/EnemyCore.h"
#include "game/core/GameWorld.h"
#include "game/core/InGameEvents.h"
#include "game/core/LayerNo.h"
#include "game/core/TagName.h"
#include "game/settings/GameSetting.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace crowdrig::test {

/// Counts the game events raised, in order.
class EventLog final : public IEventSubscribable<GameEventType> {
public:
    // The subscription lasts as long as the object, so events raised before a test declares its
    // log are not counted.
    EventLog() { InGameEvents::Subscribe(this); }
    ~EventLog() override { InGameEvents::Dispose(this); }
    void OnTriggerEvent(GameEventType eventType) override { events.push_back(eventType); }
    int Count(GameEventType eventType) const {
        return static_cast<int>(std::count(events.begin(), events.end(), eventType));
    }
    std::vector<GameEventType> events;
};

/// A headless world with physics and recorded haptics, the shipped settings copied so a test
/// can change them, a fresh bus, and one-line builders for enemies and strikes.
class BattleTestWorld : public ::testing::Test {
protected:
    // The body runs after all members are built, so _assets, although declared last, already has
    // its folder here.
    BattleTestWorld() {
        std::filesystem::copy(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets" / "settings",
                              _assets.Path() / "settings");
        auto recorded = std::make_unique<RecordingHaptics>();
        // The raw pointer has to be taken before the move into PlatformServices below, because
        // `recorded` is null afterwards.
        haptics = recorded.get();
        auto store = std::make_unique<RecordingKeyValueStore>();
        auto prefsStore = std::make_unique<RecordingKeyValueStore>();
        world.AddSystem<PlatformServices>(
            std::move(store), std::make_unique<StorePlayerPrefs>(std::move(prefsStore), world.GetLog()),
            std::move(recorded), std::make_unique<RecordingLocalization>());
    }

    /// Rewrites one settings file through `edit`, then (re)loads all settings.
    void EditSettings(const std::string& pathName, const std::function<void(nlohmann::json&)>& edit) {
        const std::filesystem::path file = _assets.Path() / "settings" / (pathName + ".json");
        // Edits add up within one test: a second call parses the file as the first call left it.
        // Only the temporary copy is touched.
        nlohmann::json document = nlohmann::json::parse(std::ifstream(file));
        edit(document);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // LoadSettings reads it. A named stream would still be open, perhaps with unwritten data.
        std::ofstream(file) << document.dump(2);
        LoadSettings();
    }
    void LoadSettings() {
        const std::vector<std::string> problems = GameSetting::LoadSettings(_assets.Path());
        // A failed ASSERT returns from LoadSettings only, not from its caller. When it fails in a
        // fixture's constructor, GoogleTest skips the test body. The message is built on failure
        // only, so front() is not called on an empty list.
        ASSERT_TRUE(problems.empty()) << problems.front();
    }
    // Call this before MakeEnemy, so that the enemy draws its health from the new range. Equal
    // ends, such as (5, 5), give a test a known health.
    void SetCrowdHealthRange(int min, int max) {
        EditSettings("CharacterSetting", [&](nlohmann::json& j) {
            j["_crowdEnemyHealthMin"] = min;
            j["_crowdEnemyHealthMax"] = max;
        });
    }

    /// A plain enemy: body, two empty model variants, attack and target areas; facing +z.
    EnemyCore& MakeEnemy(const Vec3& position, SceneObject* parent = nullptr) {
        // The scope stays open until the function returns, so the hierarchy is complete and all
        // the setters below have run by the time it closes.
        World::BuildScope scope(world);
        SceneObject& root = world.CreateObject("Enemy", parent);
        root.SetTag(std::string(TagName::ENEMY));
        root.SetLayer(LayerNo::ENEMY);
        root.GetTransform().SetPosition(position);
        root.AddComponent<RigidBody>().SetKinematic(true);
        auto& body = root.AddComponent<CapsuleCollider>();
        body.SetRadius(0.3f);
        body.SetHeight(1.6f);
        body.SetCenter(Vec3(0, 0.8f, 0));
        root.AddComponent<EnemyMovement>();
        root.AddComponent<EnemyHealth>();
        root.AddComponent<EnemyAnimation>();
        SceneObject& models = world.CreateObject("CharModels", &root);
        world.CreateObject("ModelA", &models);
        world.CreateObject("ModelB", &models);
        // With the radius of 0.5 set in Area, this sphere reaches from 0.1 to 1.1 in front of the
        // enemy, while the target sphere below is centred on its axis.
        SceneObject& attack = Area(root, "AttackArea", TagName::ENEMY_ATTACK_AREA, Vec3(0, 0.6f, 0.6f));
        SceneObject& target = Area(root, "TargetArea", TagName::ENEMY_TARGET_AREA, Vec3(0, 0.6f, 0));
        auto& core = root.AddComponent<EnemyCore>();
        core.SetAttackCoolTime(0.5f);
        core.SetCorpseCharScale(Vec3(0.5f));
        core.SetCharModels(models);
        core.SetCollider(body);
        core.SetAttackArea(attack);
        core.SetTargetArea(target);
        return core;
    }

    /// A crowd member's strike window over `position`: it enters what it overlaps at the next step.
    SceneObject& Strike(const Vec3& position) {
        SceneObject& strike = world.CreateObject("Strike");
        strike.SetTag(std::string(TagName::PLAYER_ATTACK_AREA));
        strike.SetLayer(LayerNo::PLAYER_ATTACK_AREA);
        // The lift of 0.8 puts the sphere at the centre height of MakeEnemy's capsule, so callers
        // can pass the enemy's own ground position.
        strike.GetTransform().SetPosition(position + Vec3(0, 0.8f, 0));
        strike.AddComponent<RigidBody>().SetKinematic(true);
        auto& volume = strike.AddComponent<SphereCollider>();
        volume.SetRadius(0.4f);
        volume.SetTrigger(true);
        return strike;
    }

    /// A solid crowd member body tagged "PlayerCrowd" on the crowd layer.
    SceneObject& CrowdMember(const Vec3& position) {
        SceneObject& member = world.CreateObject("CrowdMember");
        member.SetTag(std::string(TagName::PLAYER_CROWD));
        member.SetLayer(LayerNo::PLAYER_CROWD);
        member.GetTransform().SetPosition(position);
        member.AddComponent<RigidBody>().SetKinematic(true);
        // Unlike a strike, this collider is not a trigger, and it is centred on the given position
        // with no lift.
        member.AddComponent<SphereCollider>().SetRadius(0.25f);
        return member;
    }

    // Declared first, so it is built before the binding and the physics reference that need it,
    // and destroyed after them.
    World world;
    GameWorld::Binding binding{world};
    PhysicsWorld& physics = WorldBuilder(world).Physics();
    RecordingHaptics* haptics = nullptr;

private:
    // The position is local to the root, so the area moves and turns with the enemy. Each area has
    // a kinematic body of its own, separate from the root's.
    SceneObject& Area(SceneObject& root, const char* name, std::string_view tag, const Vec3& position) {
        SceneObject& area = world.CreateObject(name, &root);
        area.SetTag(std::string(tag));
        area.SetLayer(LayerNo::ENEMY);
        area.GetTransform().SetLocalPosition(position);
        area.AddComponent<RigidBody>().SetKinematic(true);
        auto& volume = area.AddComponent<SphereCollider>();
        volume.SetRadius(0.5f);
        volume.SetTrigger(true);
        return area;
    }

    TempFolder _assets{"battle"};
};

} // namespace crowdrig::test
