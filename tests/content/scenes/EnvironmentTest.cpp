/*
 * Boots the shipped scenes in a headless world and checks which biome each load of the main scene
 * draws and shows. MainSceneLoads owns that world; Reload() runs one load and returns the biome
 * left in the static BiomeGenerator::CurrentBiome, which is then compared with the active child of
 * "Environments" and with the render settings. That object is looked up again after each reload
 * instead of being kept by reference.
 */
#include "content/scenes/ScenesContent.h"
#include "game/core/SceneName.h"
#include "game/level/BiomeGenerator.h"
#include "tests/content/stage/StageTestRuntime.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace crowdrig {
namespace {

/// The shipped main scene, loaded again and again as levels and retries do.
class MainSceneLoads {
public:
    explicit MainSceneLoads(uint64_t seed) {
        World& world = _runtime.GetWorld();
        // Seeded before the boot, so that random draws made while the first scenes load already
        // follow the seed.
        world.GetRandom().Seed(seed);
        RegisterScenes(world);
        EXPECT_TRUE(world.Boot("Launch"));
        world.Tick(); // the main scene is built and its stage loaded
    }

    World& GetWorld() { return _runtime.GetWorld(); }
    SceneObject& Environments() {
        for (SceneObject* root : GetWorld().Roots()) {
            if (root->Name() == "Environments") {
                return *root;
            }
        }
        ADD_FAILURE() << "the main scene has no Environments";
        // ADD_FAILURE records the failure but lets the function run on, so some object must still
        // be returned; this needs at least one root.
        return *GetWorld().Roots().front();
    }
    /// Loads the main scene again; the biome it then shows.
    Biome Reload() {
        EXPECT_TRUE(GetWorld().LoadScene(SceneName::MAIN));
        GetWorld().Tick();
        GetWorld().Tick();
        return BiomeGenerator::CurrentBiome.Get().Biome;
    }

private:
    StageTestRuntime _runtime;
};

TEST(Environments, EveryBiomeHasItsOwnSetAtTheChildIndexOfItsValue) {
    MainSceneLoads loads(1);
    SceneObject& environments = loads.Environments();
    ASSERT_EQ(environments.ChildCount(), static_cast<size_t>(BIOME_COUNT));
    EXPECT_EQ(environments.Child(static_cast<size_t>(Biome::Default)).Name(), "Meadow");
    EXPECT_EQ(environments.Child(static_cast<size_t>(Biome::Canyon)).Name(), "Canyon");
}

TEST(Environments, EachStageLoadShowsOneSetWithTheFogOfTheBiomeDrawnForIt) {
    MainSceneLoads loads(7);
    std::set<Biome> seen;
    for (int level = 0; level < 12; ++level) {
        const Biome biome = loads.Reload();
        seen.insert(biome);
        SceneObject& environments = loads.Environments();
        for (size_t i = 0; i < environments.ChildCount(); ++i) {
            // Compared both ways: for a biome of value 1, child 1 must be active and every other
            // child inactive.
            EXPECT_EQ(environments.Child(i).IsActiveSelf(), i == static_cast<size_t>(biome))
                << environments.Child(i).Name() << " at load " << level;
        }
        const RenderSettings& look = loads.GetWorld().GetSystem<RenderSystem>()->Settings();
        EXPECT_EQ(look.fogColor, BiomeGenerator::CurrentBiome.Get().FogColor);
        EXPECT_EQ(look.skyEquator, BiomeGenerator::CurrentBiome.Get().SkyBoxMat.EquatorColor);
    }
    // The set drops repeats, so it reaches BIOME_COUNT only if each biome came up at least once;
    // the fixed seed keeps the twelve draws repeatable.
    EXPECT_EQ(seen.size(), static_cast<size_t>(BIOME_COUNT)) << "twelve levels show every biome";
}

TEST(Environments, TheSameSeedGivesTheSameBiomesLevelAfterLevel) {
    const auto sequence = [](uint64_t seed) {
        MainSceneLoads loads(seed);
        std::vector<Biome> biomes;
        for (int level = 0; level < 8; ++level) {
            biomes.push_back(loads.Reload());
        }
        return biomes;
    };
    EXPECT_EQ(sequence(3), sequence(3));
}

} // namespace
} // namespace crowdrig
