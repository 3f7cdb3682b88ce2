/*
 * Checks which biome entry a level gets and what that entry changes in the scene: the active
 * environment child and the render settings' fog and sky. The tests feed biome entries in through
 * changed settings, build a scene over them, then either trigger StageLoaded or call the generator
 * directly. Results are read back from the children's active flags and the render system, so no
 * picture is needed.
 */
#include "game/level/BiomeGenerator.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/WorldBuilder.h"
#include "tests/game/level/LevelTestWorld.h"

#include <gtest/gtest.h>

#include <set>

namespace crowdrig {
namespace {

// The one red value goes into the fog and all three sky colours, so reading red back tells which
// entry was applied, even when two entries name the same biome.
nlohmann::json BiomeEntry(int biome, float fogRed) {
    const nlohmann::json colour = {{"r", fogRed}, {"g", 0.5}, {"b", 0.5}, {"a", 1}};
    return {{"_biome", biome},
            {"_stageProgressImage", "Progress"},
            {"_fogColor", colour},
            {"_skyBoxMat",
             {{"_name", "Sky"}, {"_topColor", colour}, {"_equatorColor", colour}, {"_bottomColor", colour}}}};
}

/// A main scene's biome generator over `sets` environment children.
struct BiomeScene {
    // The test world must outlive this scene, whose pointers refer to objects living in that
    // world.
    BiomeScene(LevelTestWorld& t, int sets) {
        render = &WorldBuilder(t.world).Render(std::make_unique<NullRenderBackend>(Vec2(540, 960)));
        World::BuildScope scope(t.world);
        environments = &t.world.CreateObject("Environments");
        for (int i = 0; i < sets; ++i) {
            t.world.CreateObject("Set" + std::to_string(i), environments);
        }
        generator = &t.world.CreateObject("BiomeGenerator").AddComponent<BiomeGenerator>();
        generator->SetEnvironments(environments);
    }
    // The flags come in child order, so index i stands for the child named Set followed by i.
    std::vector<bool> Active() const {
        std::vector<bool> out;
        for (SceneObject* child : environments->Children()) {
            out.push_back(child->IsActiveSelf());
        }
        return out;
    }
    RenderSystem* render = nullptr;
    SceneObject* environments = nullptr;
    BiomeGenerator* generator = nullptr;
};

TEST(BiomeGenerator, AFixedDefaultEnvironmentShowsSetZeroWithTheFirstDefaultEntrysFogAndSky) {
    LevelTestWorld t({{"GeneralSetting", {{"_useFixedEnv", true}, {"_fixedEnv", 0}}},
                      {"BiomeSetting", {{"_biomes", {BiomeEntry(0, 0.1f), BiomeEntry(0, 0.9f)}}}}});
    // The log has to exist before the scene, or the change announced while the generator is
    // created would go uncounted.
    GameEventLog events;
    BiomeScene scene(t, 3);
    EXPECT_EQ(events.Count(GameEventType::BiomeChanged), 1); // the default biome, at creation
    for (int level = 0; level < 3; ++level) {
        InGameEvents::Trigger(GameEventType::StageLoaded);
        EXPECT_EQ(scene.Active(), (std::vector<bool>{true, false, false}));
        EXPECT_FLOAT_EQ(scene.render->Settings().fogColor.r, 0.1f);
        EXPECT_FLOAT_EQ(scene.render->Settings().skyTop.r, 0.1f);
    }
    // One change at creation plus one for each of the three loads: the event comes even when the
    // biome stays the same.
    EXPECT_EQ(events.Count(GameEventType::BiomeChanged), 4);
}

TEST(BiomeGenerator, TheRandomChoiceVariesFogAmongEntriesThatAllNameTheDefaultBiome) {
    LevelTestWorld t(
        {{"BiomeSetting", {{"_biomes", {BiomeEntry(0, 0.1f), BiomeEntry(0, 0.5f), BiomeEntry(0, 0.9f)}}}}});
    BiomeScene scene(t, 2);
    std::set<float> fogs;
    // With equal odds for the three entries, 40 draws miss one of them about once in 3.7 million
    // runs, so the test needs no fixed seed.
    for (int level = 0; level < 40; ++level) {
        InGameEvents::Trigger(GameEventType::StageLoaded);
        fogs.insert(scene.render->Settings().fogColor.r);
        EXPECT_EQ(scene.Active(), (std::vector<bool>{true, false}));
    }
    // The set compares floats exactly, so each red value has to pass through the settings
    // unchanged.
    EXPECT_EQ(fogs, (std::set<float>{0.1f, 0.5f, 0.9f}));
}

TEST(BiomeGenerator, TheLevelBasedLookupChangesEveryIntervalAndGoesRoundTheOrder) {
    LevelTestWorld t({{"BiomeSetting",
                       {{"_biomeChangeInterval", 2},
                        {"_biomeOrder", {1, 0}},
                        {"_biomes", {BiomeEntry(0, 0.1f), BiomeEntry(1, 0.9f)}}}}});
    BiomeScene scene(t, 2);
    // The expected position in the order is the clear count divided by the interval, modulo the
    // order's length. For 3 that is 3 / 2 = 1, the second biome; for 4 it is 2 mod 2 = 0, the
    // first again; for 1002 it is 501 mod 2 = 1.
    const struct {
        int clearCount;
        Biome expected;
        const char* comment;
    } cases[] = {
        {0, Biome::Canyon, "the first level: the order's first biome"},
        {1, Biome::Canyon, "still inside the first interval"},
        {2, Biome::Default, "the interval is over: the next biome in order"},
        {3, Biome::Default, "the second interval's last level"},
        {4, Biome::Canyon, "past the end of the order: round again"},
        {1002, Biome::Default, "far on: 501 intervals"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scene.generator->GetBiomeInfo(c.clearCount).Biome, c.expected) << c.comment;
    }
}

TEST(BiomeGenerator, ABiomeWithoutAnEnvironmentChildLeavesEverySetInactive) {
    LevelTestWorld t;
    BiomeScene scene(t, 3);
    BiomeInfo unknown;
    // The three sets have indices 0 to 2, so 5 matches no child. Set 0 must go dark too rather
    // than serve as a fallback.
    unknown.Biome = static_cast<Biome>(5);
    scene.generator->SetCurrentBiomeEnvironment(unknown);
    EXPECT_EQ(scene.Active(), (std::vector<bool>{false, false, false}));
}

} // namespace
} // namespace crowdrig
