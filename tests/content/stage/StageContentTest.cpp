/*
 * Checks stage layouts from their JSON text up to a stage being played. The layout tests run the
 * readers over the shipped files and over small folders written by LayoutAssets, and compare the
 * problem lines they give. The other tests build a StageTestRuntime on such a folder or on the
 * shipped one. Those that play a stage create it from its template, tick once so that its areas
 * know their enemies, and then drive it through the static InGameEvents, with PhaseLog counting
 * the phase events that come back.
 */
#include "content/stage/StageContent.h"
#include "content/stage/StageLayout.h"
#include "content/stage/StageLibrary.h"
#include "engine/physics/RaycastHit.h"
#include "game/battle/BattleArea.h"
#include "game/core/LayerNo.h"
#include "game/core/TagName.h"
#include "game/level/Stage.h"
#include "tests/content/stage/StageTestRuntime.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace crowdrig {
namespace {

const std::filesystem::path STAGES = SHIPPED_ASSETS / STAGE_LAYOUT_FOLDER;

TEST(StageLayouts, TheShippedStagesAreSoundAndGrowHarder) {
    for (const std::string& line : CheckStageLayouts(SHIPPED_ASSETS)) {
        ADD_FAILURE() << line;
    }
    std::vector<std::string> problems;
    const std::optional<StageList> list =
        ReadStageList(SHIPPED_ASSETS / STAGE_LIST_FILE, STAGE_LIST_FILE, problems);
    ASSERT_TRUE(list.has_value());
    // Normal level k (ClearCount k) plays element k mod n: the first pass is elements 1..n-1, then 0.
    std::vector<std::string> playOrder(list->stages.begin() + 1, list->stages.end());
    // For a list A, B, C this makes B, C, A, so the front element is judged as the hardest of the
    // first pass.
    playOrder.push_back(list->stages.front());
    ASSERT_GE(playOrder.size(), 8u);
    size_t previousAreas = 0;
    float previousLength = 0;
    bool bossSeen = false;
    for (const std::string& name : playOrder) {
        SCOPED_TRACE(name);
        const std::optional<StageLayout> layout =
            ReadStageLayout(STAGES / (name + ".json"), name + ".json", problems);
        ASSERT_TRUE(layout.has_value());
        const size_t areas = layout->battleAreas.size();
        EXPECT_GE(areas, 2u);
        EXPECT_LE(areas, 5u);
        EXPECT_GE(areas, previousAreas);
        EXPECT_GE(layout->goal.z, previousLength);
        const bool boss = layout->battleAreas.back().existsBoss;
        // Fails only when a boss has been seen and this stage's last area has none; stages before
        // the first boss may go without. A boss flag on an earlier area is not looked at.
        EXPECT_TRUE(boss || !bossSeen) << "a later stage lost its boss";
        bossSeen = bossSeen || boss;
        previousAreas = areas;
        previousLength = layout->goal.z;
    }
    EXPECT_TRUE(bossSeen);
}

/// An assets folder with one stage of its own beside the shipped settings and battle contents.
class LayoutAssets {
public:
    explicit LayoutAssets(const std::string& stageText, const std::string& listText = "")
        : _folder("stage-layouts") {
        // The folder has to exist before the streams below open files in it, as an ofstream
        // creates no directories. This also makes the parent "levels", which the recursive copy
        // needs because it creates only the last directory of its target path.
        std::filesystem::create_directories(_folder.Path() / STAGE_LAYOUT_FOLDER);
        // Without the recursive option, copy takes the files directly inside the folder and leaves
        // out its subfolders.
        std::filesystem::copy(SHIPPED_ASSETS / "settings", _folder.Path() / "settings");
        std::filesystem::copy(SHIPPED_ASSETS / "levels" / "contents", _folder.Path() / "levels" / "contents",
                              std::filesystem::copy_options::recursive);
        // The unnamed stream closes at the end of the statement, so the text is written out before
        // a reader opens the file.
        std::ofstream(_folder.Path() / STAGE_LAYOUT_FOLDER / "StageOne.json") << stageText;
        std::ofstream(_folder.Path() / STAGE_LIST_FILE)
            << (listText.empty()
                    ? R"({"tutorialStages": ["StageOne"], "stages": ["StageOne"], "creativeStages": ["StageOne"]})"
                    : listText);
    }
    const std::filesystem::path& Path() const { return _folder.Path(); }

private:
    TempFolder _folder;
};

// A sound battle area as JSON, with the first occurrence of replace swapped for with. The text to
// replace must match the literal to the character, spaces included: if it is not found, find gives
// npos and string::replace throws std::out_of_range. Area("false", "true"), for example, turns the
// boss flag on.
std::string Area(const std::string& replace = "", const std::string& with = "") {
    std::string area =
        R"({"position": [0, 0, 0], "existsBoss": false, "contentSet": "Easy", "ground": [0, 0, 14],
        "jointRoute": [[0, 0, -10], [0, 0, 0]], "contentRoute": [[0, 0, 14], [0, 0, 30]],
        "deadArea": [0, 1, -4]})";
    if (!replace.empty()) {
        area.replace(area.find(replace), replace.size(), with);
    }
    return area;
}

std::string StageText(const std::string& area) {
    return R"({"battleAreas": [)" + area + R"(], "goal": [0, 0, 40]})";
}

TEST(StageLayouts, EachProblemIsOneLineNamingTheFileAndTheField) {
    const std::string stage = "levels/stages/StageOne.json: ";
    const std::string point = "[x, y, z] of numbers within ±10000";
    struct Case {
        const char* intent;
        std::string stage;
        std::string list;
        std::string line; // the one problem line
    };
    // Each case breaks one thing, so that one line is the full answer. The misspelt existBoss is
    // put beside the right existsBoss, as leaving that out would make a second problem. The broken
    // JSON text has 17 characters, which is why its end is reported at column 18.
    const Case cases[] = {
        {"an unknown content set", StageText(Area(R"("Easy")", R"("Impossible")")), "",
         stage + "battleAreas[0].contentSet: unknown content set (found string \"Impossible\", expected the "
                 "name of a set in levels/contents/ContentSets.json)"},
        {"a missing field", StageText(Area(R"("ground": [0, 0, 14],)", "")), "",
         stage + "battleAreas[0].ground: missing (found nothing, expected " + point + ")"},
        {"a point of two numbers", StageText(Area("[0, 1, -4]", "[0, 1]")), "",
         stage + "battleAreas[0].deadArea: wrong type (found array [0,1], expected " + point + ")"},
        {"a route without points", StageText(Area("[[0, 0, 14], [0, 0, 30]]", "[]")), "",
         stage + "battleAreas[0].contentRoute: too few entries (found 0 entries, expected a list of 1 to 100 "
                 "entries)"},
        {"a boss flag that is text", StageText(Area("false", R"("no")")), "",
         stage + "battleAreas[0].existsBoss: wrong type (found string \"no\", expected true or false)"},
        {"a stage without areas", R"({"battleAreas": [], "goal": [0, 0, 40]})", "",
         stage + "battleAreas: too few entries (found 0 entries, expected a list of 1 to 50 entries)"},
        {"a misspelt field", StageText(Area(R"("existsBoss")", R"("existBoss": false, "existsBoss")")), "",
         stage +
             "battleAreas[0].existBoss: unknown field (found boolean false, expected one of \"position\", "
             "\"existsBoss\", \"contentSet\", \"ground\", \"jointRoute\", \"contentRoute\", \"deadArea\")"},
        {"broken JSON", "{\"battleAreas\": [", "",
         stage + "(file): malformed JSON at line 1, column 18 (found unexpected end of input, expected '[', "
                 "'{', or a literal)"},
        {"a list naming a missing stage", StageText(Area()),
         R"({"tutorialStages": ["StageOne"], "stages": ["StageGone"], "creativeStages": ["StageOne"]})",
         "levels/stages/StageGone.json: (file): missing (found nothing, expected a readable data file)"},
        {"an empty list", StageText(Area()),
         R"({"tutorialStages": [], "stages": ["StageOne"], "creativeStages": ["StageOne"]})",
         "levels/stages/StageList.json: tutorialStages: too few entries (found 0 entries, expected a list of "
         "at least 1 entry)"},
        {"a stage name leading out of the folder", StageText(Area()),
         R"({"tutorialStages": ["../StageOne"], "stages": ["StageOne"], "creativeStages": ["StageOne"]})",
         "levels/stages/StageList.json: tutorialStages[0]: not a plain name (found string \"../StageOne\", "
         "expected a stage name of letters, digits, '_' or '-')"},
    };
    for (const Case& c : cases) {
        LayoutAssets assets(c.stage, c.list);
        // Comparing the whole vector, not searching in it, also fails on a follow-up line or a
        // repeated one.
        EXPECT_EQ(CheckStageLayouts(assets.Path()), std::vector<std::string>{c.line}) << c.intent;
    }
}

TEST(StageTemplates, AStageWithAnUnknownContentSetIsNotRegistered) {
    LayoutAssets assets(StageText(Area(R"("Easy")", R"("Impossible")")));
    StageTestRuntime t(assets.Path());
    ASSERT_EQ(t.problems.size(), 1u);
    EXPECT_NE(t.problems[0].find("battleAreas[0].contentSet"), std::string::npos) << t.problems[0];
    EXPECT_FALSE(t.GetWorld().Templates().Find("StageOne"));
    EXPECT_TRUE(StageLibrary::Of(t.GetWorld()).stages.empty());
}

/// Counts the phase events.
class PhaseLog final : public IEventSubscribable<GameEventType> {
public:
    PhaseLog() { InGameEvents::Subscribe(this); }
    ~PhaseLog() override { InGameEvents::Dispose(this); }
    void OnTriggerEvent(GameEventType e) override {
        started += e == GameEventType::PhaseStarted;
        ended += e == GameEventType::PhaseEnded;
        last += e == GameEventType::LastPhaseEnded;
    }
    int started = 0;
    int ended = 0;
    int last = 0;
};

TEST(Stage, PhasesEndWhenTheKillCountEqualsTheAreasEnemiesAndNeverTwice) {
    StageTestRuntime t;
    World& world = t.GetWorld();
    const TemplateId id = world.Templates().Find("Stage02");
    ASSERT_TRUE(id);
    SceneObject& object = world.Instantiate(id, Vec3(0), QUAT_IDENTITY);
    EXPECT_TRUE(object.CompareTag(TagName::STAGE));
    world.Tick(); // the areas collect their enemies one frame after loading
    Stage* stage = object.GetComponent<Stage>();
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->BattleAreas().size(), 2u);
    BattleArea& first = *stage->BattleAreas()[0];
    BattleArea& second = *stage->BattleAreas()[1];
    // The loop below needs an enemy to kill before the last one; with a single enemy it would not
    // run and would prove nothing about an early end.
    ASSERT_GT(first.EnemyNum(), 1);
    ASSERT_GT(second.EnemyNum(), 0);

    PhaseLog log;
    InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
    EXPECT_EQ(log.started, 1);
    EXPECT_EQ(stage->CurrentPhaseEnemies().size(), static_cast<size_t>(first.EnemyNum()));
    // Starts at 1 to leave one enemy alive: of 4 enemies, three deaths keep the phase open and the
    // fourth, below, ends it.
    for (int i = 1; i < first.EnemyNum(); ++i) {
        InGameEvents::Trigger(GameEventType::EnemyDeath);
    }
    EXPECT_EQ(log.ended, 0);
    InGameEvents::Trigger(GameEventType::EnemyDeath);
    EXPECT_EQ(log.ended, 1);
    EXPECT_EQ(stage->CurrentPhaseIndex(), 1);

    // The route: through the cleared area, then up to the next one.
    const std::vector<Vec3> route = stage->GetRouteForCurrentPhase();
    ASSERT_GE(route.size(), 2u);
    EXPECT_EQ(route.front(), first.ContentRouteCheckpoints()->Owner().Child(0).GetTransform().Position());
    EXPECT_EQ(route.back(), second.GetTransform().Position());

    InGameEvents::Trigger(GameEventType::PlayerReachPhaseStartPos);
    EXPECT_EQ(log.started, 2);
    // The kill count is back at 0 for the second phase; carried over, the first area's deaths
    // would count toward the second area's enemies.
    EXPECT_EQ(stage->KilledEnemyCount(), 0);
    for (int i = 0; i < second.EnemyNum(); ++i) {
        InGameEvents::Trigger(GameEventType::EnemyDeath);
    }
    // The final area raises LastPhaseEnded in place of PhaseEnded, so ended stays at the 1 it got
    // from the first area.
    EXPECT_EQ(log.last, 1);
    InGameEvents::Trigger(GameEventType::EnemyDeath); // a count past the number ends nothing
    EXPECT_EQ(log.last, 1);
    EXPECT_EQ(log.ended, 1);
}

TEST(Stage, TheRoadCarriesGroundForTheFightersFromBehindTheBuildAreaToPastTheGoal) {
    StageTestRuntime t;
    World& world = t.GetWorld();
    SceneObject& object = world.Instantiate(world.Templates().Find("Stage03"), Vec3(0), QUAT_IDENTITY);
    world.Tick();
    const float goal = object.FindChild("GoalArea")->GetTransform().Position().z;
    PhysicsWorld& physics = *world.GetSystem<PhysicsWorld>();
    // Rows of five rays run from 10 behind the origin to 10 past the goal. For a goal at z 40 the
    // last row is the 36th, at 49.5, since the next step, 51.2, is over the limit of 50.
    for (float z = -10; z < goal + 10; z += 1.7f) {
        for (const float x : {-5.0f, -2.5f, 0.0f, 3.3f, 5.0f}) {
            RaycastHit hit;
            // The ray starts at height 2 and is 5 long, so it reaches down to y -3, and the mask
            // lets only the ground layer count. ASSERT ends the test on a miss, as hit then holds
            // no point to check.
            ASSERT_TRUE(physics.Raycast({x, 2, z}, {0, -1, 0}, 5, 1u << LayerNo::GROUND, hit, false))
                << x << ", " << z;
            EXPECT_NEAR(hit.point.y, 0, 0.05f) << "just under the road's surface";
            EXPECT_GT(hit.normal.y, 0.999f);
        }
    }
    RaycastHit off;
    EXPECT_FALSE(physics.Raycast({9, 2, 20}, {0, -1, 0}, 5, 1u << LayerNo::GROUND, off, false))
        << "nothing beside the road";
}

TEST(Stage, AStageOfOneAreaEndsWithTheLastPhaseAndNoPhaseEnd) {
    LayoutAssets assets(StageText(Area()));
    StageTestRuntime t(assets.Path());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(t.problems.empty()) << t.problems.front();
    World& world = t.GetWorld();
    SceneObject& object = world.Instantiate(world.Templates().Find("StageOne"), Vec3(0), QUAT_IDENTITY);
    world.Tick();
    Stage& stage = *object.GetComponent<Stage>();
    const int enemies = stage.BattleAreas()[0]->EnemyNum();
    ASSERT_GT(enemies, 0);
    PhaseLog log;
    InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
    for (int i = 0; i < enemies; ++i) {
        InGameEvents::Trigger(GameEventType::EnemyDeath);
    }
    EXPECT_EQ(log.last, 1);
    EXPECT_EQ(log.ended, 0);
    // With no next area the index stays on the only one, and LastPhaseEnded alone reports the end.
    EXPECT_EQ(stage.CurrentPhaseIndex(), 0);
}

} // namespace
} // namespace crowdrig
