#include "game/level/GameManager.h"
#include "game/level/LoadingWindow.h"
#include "game/level/StageGenerator.h"
#include "tests/game/level/LevelTestWorld.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

/// Empty stage templates named after their list and index.
std::vector<TemplateId> RegisterStages(World& world, const std::string& list, int count) {
    std::vector<TemplateId> ids;
    for (int i = 0; i < count; ++i) {
        const std::string name = list + std::to_string(i);
        ids.push_back(world.Templates().Register(
            name, [name](World& w) -> SceneObject& { return w.CreateObject(name); }));
    }
    return ids;
}

/// A main scene of its own: the game manager and a stage generator with one tutorial stage,
/// four normal stages and two creative ones.
struct MainScene {
    explicit MainScene(LevelTestWorld& t) {
        World& world = t.world;
        World::BuildScope scope(world);
        manager = &world.CreateObject("GameManager").AddComponent<GameManager>();
        generator = &world.CreateObject("StageGenerator").AddComponent<StageGenerator>();
        generator->SetTutorialStageTemplates(RegisterStages(world, "Tutorial", 1));
        generator->SetStageTemplates(RegisterStages(world, "Normal", 4));
        generator->SetStageTemplatesCreative(RegisterStages(world, "Creative", 2));
        manager->SetStageGenerator(generator);
    }
    std::string StageName() const {
        SceneObject* stage = generator->GeneratedStage();
        return stage != nullptr ? stage->Name() : "none";
    }
    GameManager* manager = nullptr;
    StageGenerator* generator = nullptr;
};

TEST(StageGenerator, PicksTheStageFromTheClearCountWithWrapAroundAndTheCreativeListFirst) {
    struct Case {
        bool creative;
        int clearCount;
        const char* stage;
    };
    const Case cases[] = {
        {false, 0, "Tutorial0"}, // the first level is the tutorial
        {false, 1, "Normal1"},   // the first normal level takes element 1
        {false, 7, "Normal3"},   // 7 mod 4
        {false, 8, "Normal0"},   // element 0 comes round once the list is through
        {true, 0, "Creative0"},  // a creative build never plays the tutorial
        {true, 3, "Creative1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "creative " << c.creative << ", ClearCount " << c.clearCount);
        LevelTestWorld t({{"GeneralSetting", {{"_isCreative", c.creative}}}});
        t.Data().ClearCount = c.clearCount;
        MainScene scene(t);
        t.world.Tick();
        EXPECT_EQ(scene.StageName(), c.stage);
        ASSERT_NE(scene.generator->GeneratedStage(), nullptr);
        EXPECT_EQ(scene.generator->GeneratedStage()->Parent(), &scene.generator->Owner());
    }
}

TEST(GameManager, AFreshInstallPlaysTheTutorialAndAClearIsReportedOnceAndCounted) {
    LevelTestWorld t;
    GameEventLog events;
    MainScene scene(t);
    EXPECT_TRUE(GameManager::IsTutorialLevel()); // fixed before the stage is generated
    t.world.Tick();
    ASSERT_EQ(t.analytics->reports.size(), 1u);
    EXPECT_EQ(t.analytics->reports[0].event, "game_started");
    EXPECT_EQ(t.analytics->reports[0].levelNumber, "1");
    EXPECT_FALSE(t.Data().ShouldTrackLevelStart);
    EXPECT_EQ(events.Count(GameEventType::StageLoaded), 1);
    EXPECT_EQ(scene.StageName(), "Tutorial0");

    InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
    EXPECT_TRUE(GameManager::LevelStarted());
    InGameEvents::Trigger(GameEventType::LastPhaseEnded);
    InGameEvents::Trigger(GameEventType::EnemyReachDeadArea); // after the goal: ignored
    ASSERT_EQ(t.analytics->reports.size(), 2u);
    EXPECT_EQ(t.analytics->reports[1].event, "game_finished");
    EXPECT_EQ(t.analytics->reports[1].levelComplete, true);
    EXPECT_EQ(t.analytics->reports[1].score, 0);
    EXPECT_EQ(t.analytics->reports[1].levelNumber, "1"); // the number before the increment
    EXPECT_EQ(t.Data().ClearCount, 1);
    EXPECT_TRUE(t.Data().ShouldTrackLevelStart);
    // The clear is saved on the next frame, after everything the clear's dispatch changed; a
    // second clear event saves nothing more.
    auto& store = dynamic_cast<RecordingKeyValueStore&>(t.world.GetSystem<PlatformServices>()->SaveStore());
    EXPECT_FALSE(store.Values().contains(SaveDataManager::SaveDataKey));
    t.Data().StoredCoin = 50; // what the result window credits in the same dispatch
    store.ClearJournal();
    InGameEvents::Trigger(GameEventType::LastPhaseEnded);
    t.world.Tick();
    t.world.Tick();
    EXPECT_EQ(store.Journal(), std::vector<std::string>{"save SaveData"});
    const nlohmann::json saved = nlohmann::json::parse(store.Values().at(SaveDataManager::SaveDataKey));
    EXPECT_EQ(saved["ClearCount"], 1);
    EXPECT_EQ(saved["StoredCoin"], 50);

    t.world.Remove(scene.manager->Owner());
    t.world.Tick();
    EXPECT_FALSE(GameManager::IsTutorialLevel());
    EXPECT_FALSE(GameManager::LevelStarted());
}

TEST(GameManager, ARetriedLevelFiveReportsOneLossAndNoSecondStart) {
    LevelTestWorld t;
    t.Data().ClearCount = 4;
    t.Data().ShouldTrackLevelStart = false; // its start went out before the failure
    MainScene scene(t);
    t.world.Tick();
    EXPECT_FALSE(GameManager::IsTutorialLevel());
    EXPECT_TRUE(t.analytics->reports.empty());
    // Two enemies in the same step: the level is lost once.
    InGameEvents::Trigger(GameEventType::EnemyReachDeadArea);
    InGameEvents::Trigger(GameEventType::EnemyReachDeadArea);
    ASSERT_EQ(t.analytics->reports.size(), 1u);
    EXPECT_EQ(t.analytics->reports[0].levelComplete, false);
    EXPECT_EQ(t.analytics->reports[0].levelNumber, "5");
    EXPECT_EQ(t.Data().ClearCount, 4);
}

TEST(GameManager, ADevelopmentBuildWithReportsOffStillTracksTheStartAndCountsTheClear) {
    LevelTestWorld t;
    t.world.Device().developmentBuild = true;
    AnalyticsSwitch::SendAnalyticsEvent = false;
    MainScene scene(t);
    t.world.Tick();
    InGameEvents::Trigger(GameEventType::LastPhaseEnded);
    EXPECT_TRUE(t.analytics->reports.empty());
    EXPECT_EQ(t.Data().ClearCount, 1);
    EXPECT_TRUE(t.Data().ShouldTrackLevelStart); // cleared at the start, set again by the clear
}

TEST(GameManager, TheDebugUnlockOutlivesTheLevel) {
    LevelTestWorld t;
    {
        MainScene scene(t);
        t.world.Tick();
        InGameEvents::Trigger(SystemEventType::RuntimeDebugEnabled);
        t.world.Remove(scene.manager->Owner());
        t.world.Tick();
    }
    EXPECT_TRUE(GameManager::IsRuntimeDebugEnabled());
}

/// Records system events and whether the save had been written when the reload was announced.
class ReloadWatch final : public IEventSubscribable<SystemEventType> {
public:
    explicit ReloadWatch(RecordingKeyValueStore& store) : _store(store) { InGameEvents::Subscribe(this); }
    ~ReloadWatch() override { InGameEvents::Dispose(this); }
    void OnTriggerEvent(SystemEventType eventType) override {
        if (eventType == SystemEventType::BeforeMainSceneReload) {
            ++announced;
            savedBeforeAnnounce = _store.Values().contains(SaveDataManager::SaveDataKey);
        }
    }
    int announced = 0;
    bool savedBeforeAnnounce = true;

private:
    RecordingKeyValueStore& _store;
};

/// The loading curtain as the launch scene holds it, at `alpha`.
LoadingWindow& MakeCurtain(World& world, float alpha) {
    SceneObject& curtainObject = world.CreateObject("LoadingWindow");
    FadeGroup& fade = curtainObject.AddComponent<FadeGroup>();
    fade.SetAlpha(alpha);
    Text& text = world.CreateObject("Text", &curtainObject).AddComponent<Text>();
    LoadingWindow& curtain = curtainObject.AddComponent<LoadingWindow>();
    curtain.SetFadeGroup(&fade);
    curtain.SetLoadingText(&text);
    return curtain;
}

TEST(GameManager, ReloadAnnouncesSavesCoversTheScreenAndLoadsMainWhenTheFadeEnds) {
    LevelTestWorld t;
    int mainBuilds = 0;
    t.world.RegisterScene("Main", 1, [&mainBuilds](World&) { ++mainBuilds; });
    LoadingWindow& curtain = MakeCurtain(t.world, 0);
    SceneObject& curtainObject = curtain.Owner();
    FadeGroup& fade = *curtainObject.GetComponent<FadeGroup>();
    auto& store = dynamic_cast<RecordingKeyValueStore&>(t.world.GetSystem<PlatformServices>()->SaveStore());
    ReloadWatch watch(store);

    t.Data().ClearCount = 3;
    GameManager::ReloadMainScene();
    EXPECT_EQ(watch.announced, 1);
    EXPECT_FALSE(watch.savedBeforeAnnounce);
    EXPECT_TRUE(store.Values().contains(SaveDataManager::SaveDataKey)); // saved before the fade
    t.world.TickSeconds(0.25f);
    EXPECT_EQ(mainBuilds, 0); // still fading in
    EXPECT_GT(fade.Alpha(), 0.5f);
    t.world.TickSeconds(0.1f);
    EXPECT_EQ(mainBuilds, 1);
    EXPECT_FLOAT_EQ(fade.Alpha(), 1);
    EXPECT_TRUE(curtainObject.IsAlive()); // the curtain outlives the load
}

TEST(GameManager, AReloadAskedAnyTimeAfterTheStageLoadedIsNeverLost) {
    // Seconds after StageLoaded at which the reload is asked, at the game's own 60 fps: the
    // curtain is lifted 0.5 s after StageLoaded with a 0.3 s fade, and the reload's own 0.3 s
    // fade-in may still be running when that lift is due.
    const float delays[] = {
        0.05f, // the reload's fade ends before the lift is due
        0.2f,  // its fade ends just as the lift is due
        0.25f, // the lift comes in the middle of the reload's fade
        0.45f, //
        0.5f,  // in the very frame of the lift
        0.6f,  // while the curtain is being lifted
        1.0f,  // after it is up
    };
    for (const float delay : delays) {
        SCOPED_TRACE(delay);
        LevelTestWorld t;
        int mainBuilds = 0;
        t.world.RegisterScene("Main", 1, [&mainBuilds](World&) { ++mainBuilds; });
        const FadeGroup& fade = *MakeCurtain(t.world, 1).Owner().GetComponent<FadeGroup>();
        GameEventLog events;
        MainScene scene(t);
        t.world.Tick(1.0f / 60);
        ASSERT_EQ(events.Count(GameEventType::StageLoaded), 1);
        t.world.TickSeconds(delay, 1.0f / 60);
        GameManager::ReloadMainScene();
        t.world.TickSeconds(1.5f, 1.0f / 60);
        EXPECT_EQ(mainBuilds, 1);
        EXPECT_FLOAT_EQ(fade.Alpha(), 1) << "the screen stays covered for the new level";
    }
}

} // namespace
} // namespace crowdrig
