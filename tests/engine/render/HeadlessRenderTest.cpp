/*
 * Checks the render path without a GPU, from scene objects to the batches a backend would draw.
 * Some tests tick a whole world under a backend that draws nothing and read the frame's
 * statistics. Others give a SceneCollector a world, a camera and a frame, then inspect the
 * batches, instances and bone texels it leaves there. A frame used again is cleared before the
 * next Collect, so that its counts describe one pass. The rest cover material state, mesh
 * identity, text measuring and the checking of settings, where a recording backend shows which
 * look reached drawing.
 */
#include "../../render/TestScene.h"
#include "FrameSeenBy.h"
#include "engine/measure/AllocationCounter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SceneCollector.h"
#include "engine/render/Window.h"
#include "engine/world/WorldBuilder.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

TEST(HeadlessRender, TheTestSceneRunsUnderTheNullBackendWithOneBatchPerPair) {
    World world;
    RenderSystem& render = WorldBuilder(world).Render(std::make_unique<NullRenderBackend>());
    BuildTestScene(world, render);
    world.TickSeconds(0.5f);
    // By pair of mesh and material the scene comes to 1 ground, 2 cubes, 1 for the fighters, 1
    // fading cube and 1 for the particles, which makes 6 batches. Their instances add up to 584.
    const FrameStats& stats = render.LastFrameStats();
    // Ground, the cube pair (one mesh, two materials), 500 fighters, fading cube, particles.
    EXPECT_EQ(stats.batches, 6);
    EXPECT_EQ(stats.instances, 1 + 2 + 500 + 1 + 80);
    EXPECT_GE(stats.drawCalls, stats.batches + 1); // the sky, then overlay runs for labels
}

TEST(HeadlessRender, RenderModePropertiesDriveBlendingDepthAndQueue) {
    struct Row {
        BlendMode mode;
        BlendFactor src, dst;
        bool zWrite, alphaTest, premultiply;
        int queue;
        const char* renderType;
    };
    // Fade scales the source by its alpha in the blend; Transparent takes a colour already
    // multiplied by it, hence the factor One. With colour 0.8 and alpha 0.25 over 0.4, both give
    // 0.2 + 0.75 * 0.4 = 0.5. Neither writes depth, so these modes sit in a later queue than
    // Opaque and Cutout.
    const Row rows[] = {
        {BlendMode::Opaque, BlendFactor::One, BlendFactor::Zero, true, false, false, 2000, ""},
        {BlendMode::Cutout, BlendFactor::One, BlendFactor::Zero, true, true, false, 2450,
         "TransparentCutout"},
        {BlendMode::Fade, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false, false, false, 3000,
         "Transparent"},
        {BlendMode::Transparent, BlendFactor::One, BlendFactor::OneMinusSrcAlpha, false, false, true, 3000,
         "Transparent"},
    };
    // One material goes through the rows in turn, so each mode must also undo what the one before
    // it set: Fade, for instance, has to clear the alpha test that Cutout switched on.
    Material m;
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        m.ApplyBlendMode(row.mode);
        const RenderState s = m.ResolveState();
        EXPECT_EQ(s.src, row.src);
        EXPECT_EQ(s.dst, row.dst);
        EXPECT_EQ(s.zWrite, row.zWrite);
        EXPECT_EQ(s.alphaTest, row.alphaTest);
        EXPECT_EQ(s.premultiply, row.premultiply);
        EXPECT_EQ(s.queue, row.queue);
        EXPECT_EQ(m.GetTag("RenderType"), row.renderType);
        // The mode is also kept as a float property holding the enum's number, and has to stay in
        // step with the resolved state.
        EXPECT_EQ(m.GetFloat("_Mode"), static_cast<float>(row.mode));
    }
}

TEST(HeadlessRender, TransparentRenderersDrawAfterOpaqueOnesFarthestFirst) {
    World world;
    RenderSystem& render = WorldBuilder(world).Render(std::make_unique<NullRenderBackend>());
    world.CreateObject("eye").AddComponent<Camera>();
    auto box = MeshBuilder::Box({1, 1, 1});
    auto glass = std::make_shared<Material>(COLOR_WHITE);
    glass->ApplyBlendMode(BlendMode::Fade);
    auto solid = std::make_shared<Material>(COLOR_WHITE);
    // The depths are deliberately out of order, so the order of creation is neither near to far
    // nor far to near.
    for (float z : {5.0f, 20.0f, 10.0f}) {
        SceneObject& o = world.CreateObject("glass");
        o.GetTransform().SetPosition({0, 0, z});
        o.AddComponent<MeshRenderer>(box, glass);
    }
    world.CreateObject("solid").AddComponent<MeshRenderer>(box, solid).GetTransform().SetPosition({0, 0, 30});
    world.Tick();
    // The solid box makes one batch. The three glass boxes share mesh and material and nothing
    // sorts between them, so they make the second; the instances are 3 + 1.
    EXPECT_EQ(render.LastFrameStats().batches, 2) << "the sorted glass merges into one run";
    EXPECT_EQ(render.LastFrameStats().instances, 4);
}

TEST(HeadlessRender, SortedRunsOfOneMeshAndMaterialMergeWithAllTheirInstances) {
    World world;
    SceneObject& eye = world.CreateObject("eye");
    Camera& camera = eye.AddComponent<Camera>();
    for (float z : {10.0f, 20.0f}) {
        SceneObject& o = world.CreateObject("sparks");
        o.GetTransform().SetPosition({0, 0, z});
        ParticleSystem& ps = o.AddComponent<ParticleSystem>();
        // Without playing on start, a system holds just the particles emitted by hand, which makes
        // the instance count exact.
        ps.Settings().playOnStart = false;
        // Different counts, 3 and 5, so that a merge which kept one system's count twice (6 or 10)
        // could not pass for the right 8.
        ps.Emit(z == 10.0f ? 3 : 5);
    }
    auto fade = std::make_shared<Material>(COLOR_WHITE);
    fade->ApplyBlendMode(BlendMode::Fade);
    // The collector is given the mesh and material for particle systems without a material of
    // their own, then the mesh and material for blob shadows. The last two may be null here
    // because the scene has no blobs.
    SceneCollector collector({MeshBuilder::Quad(), fade, nullptr, nullptr});
    SceneFrame frame = FrameSeenBy(camera);
    collector.Collect(world, camera, frame);
    ASSERT_EQ(frame.batches.size(), 1u) << "two systems of one material: one draw";
    EXPECT_EQ(frame.batches[0].instanceCount, 8u) << "every particle of both, none dropped";
}

TEST(HeadlessRender, SortedItemsGoByQueueThenFarToNearThenAsGathered) {
    World world;
    Camera& camera = world.CreateObject("eye").AddComponent<Camera>();
    auto box = MeshBuilder::Box({1, 1, 1});
    auto sparks = std::make_shared<Material>(COLOR_WHITE);
    sparks->ApplyBlendMode(BlendMode::Fade);
    auto smoke = std::make_shared<Material>(COLOR_BLACK);
    smoke->ApplyBlendMode(BlendMode::Fade);
    // Both markers lie below the real queues in the table, so one test, queue <= SPARKS, picks out
    // the particle systems.
    constexpr int SPARKS = 0; // a particle system drawn with the collector's own material
    constexpr int SMOKE = -1; // a particle system with a material of its own
    struct Item {
        const char* name;
        int queue;      // of a renderer's own material, or SPARKS or SMOKE
        float z;        // on the view axis; behind the eye when negative
        uint32_t drawn; // instances
    };
    // Sorted, these run: early (queue 2600), far glass and as far (both at 40, so in order of
    // creation), sparks far (30), sparks near (10), near glass (5), late. The late one is the
    // farthest of all, yet its queue of 4000 puts it last: the queue is compared before the depth.
    const Item items[] = {
        {"near glass", 3000, 5, 1},    {"far glass", 3000, 40, 1},      {"late", 4000, 50, 1},
        {"early", 2600, 1, 1},         {"as far", 3000, 40, 1},         {"sparks near", SPARKS, 10, 3},
        {"sparks far", SPARKS, 30, 5}, {"smoke behind", SMOKE, -20, 0},
    };
    std::map<std::string, const Material*> materials;
    for (const Item& item : items) {
        SceneObject& o = world.CreateObject(item.name);
        o.GetTransform().SetPosition({0, 0, item.z});
        if (item.queue <= SPARKS) {
            ParticleSystem& ps = o.AddComponent<ParticleSystem>();
            ps.Settings().playOnStart = false;
            if (item.queue == SMOKE) {
                ps.SetMaterial(smoke);
            }
            // The smoke's drawn count is 0, so it is given 4 particles regardless; otherwise there
            // would be nothing to cull.
            ps.Emit(item.z > 0 ? static_cast<int>(item.drawn) : 4);
            continue;
        }
        auto material = std::make_shared<Material>(COLOR_WHITE);
        material->ApplyBlendMode(BlendMode::Fade);
        material->SetRenderQueue(item.queue);
        // Each renderer has a material of its own, so the pointer alone tells which item a batch
        // came from.
        materials[item.name] = material.get();
        o.AddComponent<MeshRenderer>(box, material);
    }
    SceneCollector collector({MeshBuilder::Quad(), sparks, nullptr, nullptr});
    SceneFrame frame = FrameSeenBy(camera);
    collector.Collect(world, camera, frame);
    // The smoke between the sparks draws nothing, wholly behind the eye: the sparks merge.
    const std::vector<std::pair<const Material*, uint32_t>> expected = {
        {materials["early"], 1}, {materials["far glass"], 1},  {materials["as far"], 1},
        {sparks.get(), 5 + 3},   {materials["near glass"], 1}, {materials["late"], 1},
    };
    std::vector<std::pair<const Material*, uint32_t>> drawn;
    for (const DrawBatch& b : frame.batches) {
        drawn.emplace_back(b.material, b.instanceCount);
    }
    EXPECT_EQ(drawn, expected);
    // Culling is counted in instances, not in renderers or systems: one system behind the eye adds
    // its 4 particles.
    EXPECT_EQ(frame.culled, 4u) << "the smoke";
}

TEST(HeadlessRender, SkinnedRenderersBatchByMeshAndCarryTheirOwnBoneRows) {
    World world;
    Camera& camera = world.CreateObject("eye").AddComponent<Camera>();
    auto mesh = MeshBuilder::Box({1, 1, 1});
    // Each vertex follows bone 1 with full weight. The index is not 0, so a figure needs two
    // matrices.
    mesh->boneIndices.assign(mesh->VertexCount(), Vec4(1, 0, 0, 0));
    mesh->boneWeights.assign(mesh->VertexCount(), Vec4(1, 0, 0, 0));
    auto material = std::make_shared<Material>(COLOR_WHITE);
    for (float x : {1.0f, 2.0f}) {
        MeshRenderer& r = world.CreateObject("figure").AddComponent<MeshRenderer>(mesh, material);
        // Bone 0 stays at identity and bone 1 moves by 1 or 2 along x, which marks the rows as
        // belonging to the first or the second figure.
        r.SkinMatrices() = {Mat4(1), glm::translate(Mat4(1), Vec3(x, 0, 0))};
    }
    SceneCollector collector({MeshBuilder::Quad(), material, nullptr, nullptr});
    SceneFrame frame = FrameSeenBy(camera);
    collector.Collect(world, camera, frame);
    ASSERT_EQ(frame.batches.size(), 1u);
    ASSERT_EQ(frame.instances.size(), 2u);
    // Two figures of two bones each. The figures share one batch but not their rows, since their
    // poses differ.
    ASSERT_EQ(frame.boneTexels.size(), 2u * 2u * TEXELS_PER_BONE);
    for (size_t i = 0; i < 2; ++i) {
        // The instance holds the index of its figure's first texel, so bone b begins at first + b
        // * TEXELS_PER_BONE. A texel is one row of the matrix, and the first row of a translation
        // by x is (1, 0, 0, x), so its w is 1 for figure 0 and 2 for figure 1.
        const auto first = static_cast<size_t>(frame.instances[i].firstBoneTexel);
        // Bone 1's first row ends in its x translation.
        EXPECT_EQ(frame.boneTexels[first + TEXELS_PER_BONE].w, static_cast<float>(i + 1)) << "figure " << i;
    }

    frame.Clear();
    frame.gatherBones = false; // what the null backend asks for
    collector.Collect(world, camera, frame);
    EXPECT_EQ(frame.instances.size(), 2u) << "still counted";
    EXPECT_TRUE(frame.boneTexels.empty()) << "but no bone work for a backend that draws nothing";
}

TEST(HeadlessRender, BlobShadowsLieOnTheGroundInOneBatchAndFadeAsTheyRise) {
    World world;
    Camera& camera = world.CreateObject("eye").AddComponent<Camera>();
    auto box = MeshBuilder::Box({1, 1, 1});
    auto solid = std::make_shared<Material>(COLOR_WHITE);
    world.CreateObject("ground").AddComponent<MeshRenderer>(box, solid);
    auto blobMaterial = std::make_shared<Material>(COLOR_BLACK, false);
    blobMaterial->ApplyBlendMode(BlendMode::Fade);
    blobMaterial->SetRenderQueue(2400); // after the opaque scene it lies on, before the sorted one
    struct Case {
        const char* intent;
        float height;
        float scale;
        bool drawn;
        float strength;
        float radius; // shrinks to 60 % on the way up
    };
    // At height 2 the strength is halved and the radius has made half of its way from 100 % down
    // to 60 %, so it is 0.5 * 0.8 = 0.4. The figure's scale multiplies the radius as well: 0.5 *
    // 0.5 = 0.25. Too great a height or a scale of zero must yield no instance at all, rather than
    // an invisible one.
    const Case cases[] = {
        {"standing: full strength", 0, 1, true, 1, 0.5f},
        {"jumping: half way to gone", 2, 1, true, 0.5f, 0.5f * 0.8f},
        {"shrinking as it dies: a smaller blob", 0, 0.5f, true, 1, 0.25f},
        {"flung far up: no blob", 6, 1, false, 0, 0},
        {"shrunk to nothing: no blob", 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SceneObject& figure = world.CreateObject(c.intent);
        figure.GetTransform().SetPosition({3, c.height, 10});
        figure.GetTransform().SetLocalScale(Vec3(c.scale));
        // The figures have no mesh, so whatever is drawn besides the ground is a blob.
        figure.AddComponent<BlobShadow>().SetRadius(0.5f);
    }
    // The plane is 2 by 2 and so reaches 1 to each side of its middle. Scaling it by the radius
    // gives a blob of that radius, which is why model[0].x can be compared with the radius
    // directly.
    SceneCollector collector({MeshBuilder::Quad(), solid, MeshBuilder::Plane({2, 2}), blobMaterial});
    SceneFrame frame = FrameSeenBy(camera);
    collector.Collect(world, camera, frame);
    ASSERT_EQ(frame.batches.size(), 2u) << "the ground, then every blob in one draw";
    const DrawBatch& blobs = frame.batches[1];
    EXPECT_EQ(blobs.material, blobMaterial.get());
    // Blobs are expected in the order their figures were made. The index moves on for drawn cases
    // alone, so an instance too many or too few shows up either in the loop or in the final
    // comparison.
    size_t next = blobs.firstInstance;
    for (const Case& c : cases) {
        if (!c.drawn) {
            continue;
        }
        ASSERT_LT(next, blobs.firstInstance + blobs.instanceCount) << c.intent;
        const InstanceData& blob = frame.instances[next++];
        EXPECT_NEAR(blob.tint.a, c.strength, 1e-4f) << c.intent;
        EXPECT_NEAR(blob.model[0].x, c.radius, 1e-4f) << c.intent;
        EXPECT_NEAR(blob.model[3].y, 0, 0.05f) << c.intent << ": on the ground, not under the figure";
        EXPECT_EQ(blob.model[3].x, 3) << c.intent;
    }
    EXPECT_EQ(next, blobs.firstInstance + blobs.instanceCount) << "nothing drawn for the ones gone";
}

TEST(HeadlessRender, PairsThatComeAndGoKeepTheirOwnBatchesAcrossGroupsSetAside) {
    World world;
    Camera& camera = world.CreateObject("eye").AddComponent<Camera>();
    auto box = MeshBuilder::Box({1, 1, 1});
    auto shared = std::make_shared<Material>(COLOR_WHITE);
    // The plain boxes are made before the others, so their pair is met first and should stay batch
    // 0 in each frame below.
    for (int i = 0; i < 3; ++i) {
        world.CreateObject("plain").AddComponent<MeshRenderer>(box, shared);
    }
    std::vector<MeshRenderer*> flashing; // each with a material of its own, as a hit flash has
    for (int i = 0; i < 100; ++i) {
        flashing.push_back(&world.CreateObject("flash").AddComponent<MeshRenderer>(
            box, std::make_shared<Material>(COLOR_WHITE)));
    }
    SceneCollector collector({MeshBuilder::Quad(), shared, nullptr, nullptr});
    SceneFrame frame = FrameSeenBy(camera);
    // Every pair; then few enough, from the far end, for the unused groups to be set aside and
    // the used ones to move; then many back.
    struct Shown {
        int first;
        int count;
    };
    // Renderers 0 to 99, then 95 to 99, then 40 to 99, then 0 to 99 again. With the plain pair
    // added, the batches number 101, 6, 61 and 101.
    const Shown frames[] = {{0, 100}, {95, 5}, {40, 60}, {0, 100}};
    for (const auto [first, shown] : frames) {
        for (size_t i = 0; i < flashing.size(); ++i) {
            const auto n = static_cast<int>(i);
            flashing[i]->SetVisible(n >= first && n < first + shown);
        }
        frame.Clear();
        collector.Collect(world, camera, frame);
        ASSERT_EQ(frame.batches.size(), static_cast<size_t>(1 + shown)) << shown << " shown";
        EXPECT_EQ(frame.batches[0].material, shared.get()) << "first seen, first drawn";
        EXPECT_EQ(frame.batches[0].instanceCount, 3u) << shown << " shown";
        // A set, so that a material turning up in two batches makes it smaller than the number
        // shown.
        std::set<const Material*> seen;
        for (size_t b = 1; b < frame.batches.size(); ++b) {
            EXPECT_EQ(frame.batches[b].instanceCount, 1u) << shown << " shown, batch " << b;
            seen.insert(frame.batches[b].material);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(shown)) << "no pair drawn in another's batch";
    }
}

// Figures move from one pair to another in play (enemies falling into the corpse material): the
// growing pair takes no room of its own, and each batch holds its own renderers in scene order.
TEST(HeadlessRender, RenderersMovingBetweenPairsTakeNothingFromTheHeap) {
    World world;
    Camera& camera = world.CreateObject("eye").AddComponent<Camera>();
    auto box = MeshBuilder::Box({1, 1, 1});
    auto alive = std::make_shared<Material>(COLOR_WHITE);
    auto corpse = std::make_shared<Material>(COLOR_BLACK);
    std::vector<MeshRenderer*> figures;
    for (int i = 0; i < 200; ++i) {
        SceneObject& o = world.CreateObject("figure");
        // The depth carries the index, z = 10 + i, so an instance's matrix tells which figure it
        // came from.
        o.GetTransform().SetLocalPosition({0, 0, 10 + static_cast<float>(i)}); // a queue in view
        // Figure 0 is a corpse from the start. That makes the corpse pair the first one seen and
        // keeps it in batch 0 while it grows from 1 figure to 200.
        figures.push_back(&o.AddComponent<MeshRenderer>(box, i == 0 ? corpse : alive));
    }
    SceneCollector collector({MeshBuilder::Quad(), alive, nullptr, nullptr});
    SceneFrame frame = FrameSeenBy(camera);
    // This first pass may allocate. It has to come before the count is taken, so that what follows
    // measures a collector and frame already in use.
    collector.Collect(world, camera, frame); // both pairs seen once
    const uint64_t warm = AllocationCount();
    for (int fallen = 10; fallen <= 200; fallen += 10) {
        for (int i = 0; i < fallen; ++i) {
            figures[static_cast<size_t>(i)]->SetSharedMaterial(corpse);
        }
        frame.Clear();
        collector.Collect(world, camera, frame);
        // With all 200 fallen, the living pair has no renderers left and must vanish instead of
        // leaving an empty batch.
        ASSERT_EQ(frame.batches.size(), fallen < 200 ? 2u : 1u) << fallen << " fallen";
        const DrawBatch& corpses = frame.batches[0];
        ASSERT_EQ(corpses.material, corpse.get()) << "first seen, first drawn";
        ASSERT_EQ(corpses.instanceCount, static_cast<uint32_t>(fallen));
        // With 10 fallen, the last corpse is figure 9 at z = 19, and the first of the living is
        // figure 10 at z = 20.
        EXPECT_EQ(frame.instances[corpses.firstInstance + fallen - 1].model[3].z,
                  static_cast<float>(10 + fallen - 1))
            << "in scene order, " << fallen << " fallen";
        if (fallen < 200) {
            EXPECT_EQ(frame.instances[frame.batches[1].firstInstance].model[3].z,
                      static_cast<float>(10 + fallen))
                << "the living follow, " << fallen << " fallen";
        }
    }
    // The loop itself holds no containers, and the failure messages are built just when a check
    // fails, so growth in the count comes from changing materials, clearing or collecting.
    EXPECT_EQ(AllocationCount() - warm, 0u);
}

// Neighbours in the scene mostly differ in pair (members on different baked frames): each batch
// still holds exactly its own renderers, in scene order and with their own tints, also after
// renderers change pairs between frames.
TEST(HeadlessRender, InterleavedPairsEachDrawTheirOwnRenderersInSceneOrder) {
    World world;
    Camera& camera = world.CreateObject("eye").AddComponent<Camera>();
    auto box = MeshBuilder::Box({1, 1, 1});
    std::map<char, std::shared_ptr<Material>> looks; // T is sorted, - stands behind the eye
    for (char look : {'A', 'B', 'C', 'T'}) {
        looks[look] = std::make_shared<Material>(COLOR_WHITE);
    }
    looks['T']->ApplyBlendMode(BlendMode::Fade);
    // Each letter is one renderer's look for that frame, and its place i gives the depth 10 + i.
    // In the first pattern A stands at places 0, 2, 5 and 10, so its batch must hold the depths
    // 10, 12, 15 and 20; the dash at place 6 goes to z = -16 and is culled, leaving 11 instances.
    // The last pattern repeats the first, to show that earlier changes leave no trace.
    const std::string frames[] = {"ABACBA-CTCAB", "BBAACC-TABCA", "CCCCCC-CCCCC", "A-B-C-A-B-CT",
                                  "ABACBA-CTCAB"};
    std::vector<MeshRenderer*> renderers;
    for (size_t i = 0; i < frames[0].size(); ++i) {
        MeshRenderer& r = world.CreateObject("figure").AddComponent<MeshRenderer>(box, looks['A']);
        // The tint is fixed to the renderer while its material changes, so a tint found beside the
        // wrong depth means instance data was mixed up.
        r.SetTint({0.05f * static_cast<float>(i), 0, 0, 1});
        renderers.push_back(&r);
    }
    SceneCollector collector({MeshBuilder::Quad(), looks['T'], nullptr, nullptr});
    SceneFrame frame = FrameSeenBy(camera);
    for (const std::string& pattern : frames) {
        std::map<const Material*, std::vector<float>> expected; // depths, in drawing order
        uint32_t behind = 0;
        for (size_t i = 0; i < pattern.size(); ++i) {
            const float z = 10 + static_cast<float>(i);
            const bool seen = pattern[i] != '-';
            renderers[i]->GetTransform().SetPosition({0, 0, seen ? z : -z});
            // A hidden renderer still takes a real look, so if it were not culled it would appear
            // as an extra A.
            renderers[i]->SetSharedMaterial(looks[seen ? pattern[i] : 'A']);
            if (seen) {
                expected[looks[pattern[i]].get()].push_back(z);
            } else {
                ++behind;
            }
        }
        std::vector<float>& sorted = expected[looks['T'].get()];
        std::reverse(sorted.begin(), sorted.end()); // far to near
        // Indexing the map above made an entry for T even when the pattern has none, as in the
        // third one. It must go, or the comparison would expect an empty batch.
        if (sorted.empty()) {
            expected.erase(looks['T'].get());
        }
        frame.Clear();
        collector.Collect(world, camera, frame);
        std::map<const Material*, std::vector<float>> drawn;
        for (const DrawBatch& b : frame.batches) {
            EXPECT_FALSE(drawn.contains(b.material)) << pattern << ": one batch per pair";
            for (uint32_t k = b.firstInstance; k < b.firstInstance + b.instanceCount; ++k) {
                const InstanceData& instance = frame.instances[k];
                drawn[b.material].push_back(instance.model[3].z);
                // Depths are whole numbers, so z - 10 gives back the index exactly and the product
                // is the same one as when the tint was set; an exact comparison therefore holds.
                EXPECT_EQ(instance.tint.r, 0.05f * (instance.model[3].z - 10)) << pattern << ": its own tint";
            }
        }
        EXPECT_EQ(drawn, expected) << pattern;
        EXPECT_EQ(frame.culled, behind) << pattern;
        EXPECT_EQ(frame.instances.size(), pattern.size() - behind) << pattern;
    }
}

// More and more figures come into view as a battle goes on (corpses pile up where the crowd
// fights): once the frame has room for them, the collector finds room of its own too.
TEST(HeadlessRender, FiguresComingIntoViewTakeNothingFromTheHeap) {
    World world;
    Camera& camera = world.CreateObject("eye").AddComponent<Camera>();
    auto box = MeshBuilder::Box({1, 1, 1});
    auto solid = std::make_shared<Material>(COLOR_WHITE);
    auto glass = std::make_shared<Material>(COLOR_WHITE);
    glass->ApplyBlendMode(BlendMode::Fade);
    auto blobMaterial = std::make_shared<Material>(COLOR_BLACK, false);
    blobMaterial->ApplyBlendMode(BlendMode::Fade);
    blobMaterial->SetRenderQueue(2400);
    constexpr int FIGURES = 200;
    std::vector<Transform*> figures;
    for (int i = 0; i < FIGURES; ++i) {
        SceneObject& o = world.CreateObject("figure");
        // Every fourth figure is glass, starting with figure 0, so the sorted and the unsorted
        // paths both grow: 50 glass and 150 solid in the end.
        o.AddComponent<MeshRenderer>(box, i % 4 == 0 ? glass : solid);
        o.AddComponent<BlobShadow>();
        figures.push_back(&o.GetTransform());
    }
    // Puts the first figures in front of the eye and mirrors the rest behind it, so that the
    // number in view changes without creating or removing objects.
    const auto show = [&figures](int shown) {
        for (int i = 0; i < FIGURES; ++i) {
            const float z = 10 + static_cast<float>(i);
            figures[static_cast<size_t>(i)]->SetPosition({0, 0, i < shown ? z : -z});
        }
    };
    SceneCollector collector({MeshBuilder::Quad(), glass, MeshBuilder::Plane({2, 2}), blobMaterial});
    SceneFrame frame = FrameSeenBy(camera);
    // Two are enough: figure 0 is glass, figure 1 is solid, and both have a blob.
    show(2); // each pair seen once
    collector.Collect(world, camera, frame);
    // Room for 200 figures and their 200 blobs, taken before counting starts. This relies on Clear
    // keeping the capacity, or the frame's own growth would be counted against the collector.
    frame.instances.reserve(2 * FIGURES); // the frame's room is its owner's
    frame.batches.reserve(8);
    const uint64_t warm = AllocationCount();
    for (int shown = 10; shown <= FIGURES; shown += 10) {
        show(shown);
        frame.Clear();
        collector.Collect(world, camera, frame);
        ASSERT_EQ(frame.instances.size(), static_cast<size_t>(2 * shown)) << "a figure and its blob";
    }
    EXPECT_EQ(AllocationCount() - warm, 0u);
}

TEST(HeadlessRender, AMaterialInstanceLeavesTheSharedOneAndItsBatch) {
    World world;
    RenderSystem& render = WorldBuilder(world).Render(std::make_unique<NullRenderBackend>());
    world.CreateObject("eye").AddComponent<Camera>();
    auto box = MeshBuilder::Box({1, 1, 1});
    auto shared = std::make_shared<Material>(COLOR_WHITE);
    MeshRenderer& a = world.CreateObject("a").AddComponent<MeshRenderer>(box, shared);
    world.CreateObject("b").AddComponent<MeshRenderer>(box, shared);
    world.Tick();
    EXPECT_EQ(render.LastFrameStats().batches, 1);
    // Asking for the material, as opposed to setting a shared one, gives this renderer a copy of
    // its own. The colour then changes for it alone, and the new pair of mesh and material needs a
    // second batch.
    a.GetMaterial().SetColor(COLOR_BLACK);
    world.Tick();
    EXPECT_EQ(shared->GetColor(), COLOR_WHITE);
    EXPECT_EQ(render.LastFrameStats().batches, 2);
}

// The renderer keys its GPU copies on a mesh's serial and versions: two meshes must never share
// a serial, and a mesh given new geometry by assignment must read as changed.
TEST(HeadlessRender, ACopiedMeshIsAnotherMeshAndAnAssignedOneIsUploadedAgain) {
    Mesh source("source");
    source.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    source.indices = {0, 1, 2};
    // Marked twice so that the source's versions are ahead of those of a newly made mesh; the
    // assignment below then has to pass the larger number, not just raise the target's own.
    source.MarkTopologyChanged();
    source.MarkTopologyChanged();

    const Mesh copy(source);
    EXPECT_NE(copy.Serial(), source.Serial());
    EXPECT_EQ(copy.positions, source.positions);
    // Moving takes the geometry but not the identity: the mesh moved from keeps a serial of its
    // own, which is why it is still asked for one afterwards.
    Mesh moving(source);
    const Mesh moved(std::move(moving));
    EXPECT_NE(moved.Serial(), moving.Serial());
    EXPECT_NE(moved.Serial(), source.Serial());

    Mesh target("target");
    const uint64_t serial = target.Serial();
    const uint64_t topology = target.TopologyVersion();
    const uint64_t vertices = target.VertexVersion();
    // The target remains the same mesh, so its serial stays and its versions must tell of the
    // change. Copying the source's versions would not do: a number that equals or falls below one
    // already seen could pass for old geometry, so the new one exceeds both.
    target = source;
    EXPECT_EQ(target.Serial(), serial);
    EXPECT_EQ(target.TriangleCount(), 1u);
    EXPECT_GT(target.TopologyVersion(), std::max(topology, source.TopologyVersion()));
    EXPECT_GT(target.VertexVersion(), std::max(vertices, source.VertexVersion()));
}

TEST(HeadlessRender, TextWrapsBetweenWordsAndMeasuresLongerTextWider) {
    World world;
    RenderSystem& render = WorldBuilder(world).Render(std::make_unique<NullRenderBackend>());
    // Text cannot be measured without a font, so a machine where none could be loaded skips the
    // test instead of failing it.
    if (!render.FontError().empty()) {
        GTEST_SKIP() << render.FontError();
    }
    Painter2D& painter = render.MeasuringPainter();
    const TextStyle style{.size = 40};
    const Vec2 one = painter.MeasureText("Tap to start", style);
    EXPECT_NEAR(one.y, 40, 0.01);
    EXPECT_GT(painter.MeasureText("Tap to start now", style).x, one.x);
    // At 70 % of its one-line width the text no longer fits and has to break between words. Two
    // lines of size 40 make the height 80.
    const Vec2 wrapped = painter.MeasureText("Tap to start", style, one.x * 0.7f);
    EXPECT_NEAR(wrapped.y, 80, 0.01);
    EXPECT_LE(wrapped.x, one.x * 0.7f);
    // Line breaks in the text count without a width limit too: three lines of 40 are 120.
    EXPECT_NEAR(painter.MeasureText("a\nb\nc", style).y, 120, 0.01);
}

} // namespace
} // namespace crowdrig

namespace crowdrig {
namespace {

/// Keeps the look each scene was drawn with.
class LookRecordingBackend final : public RenderBackend {
public:
    Vec2 DrawableSize() const override { return {540, 960}; }
    // Textures and render targets draw their ids from one counter, so no two of them share an id.
    TextureId CreateTexture(int, int, int, const uint8_t*) override { return TextureId{_next++}; }
    void UpdateTexture(TextureId, const uint8_t*) override {}
    TextureId CreateRenderTarget(int, int) override { return TextureId{_next++}; }
    void DestroyTexture(TextureId) override {}
    void BeginFrame() override {}
    // The settings are copied, so the test can read them after the frame is over. Each scene
    // replaces the look of the one before.
    void DrawScene(const SceneFrame& scene) override { drawnWith = scene.settings; }
    void DrawOverlay(const OverlayFrame&) override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    void EndFrame() override {}

    RenderSettings drawnWith;

private:
    uint32_t _next = 1;
};

TEST(EngineSettings, EachBrokenValueIsNamedWithItsRuleAndWhatWasFound) {
    RenderSettings look;
    look.fogStart = 50;
    look.fogEnd = 10;
    look.skyExponent = 0;
    PhysicsSettings physics;
    physics.cellSize = -1;
    physics.gravity.y = std::numeric_limits<float>::infinity();
    WindowSettings window;
    window.height = 0;
    // The comparison covers the full text and the order of the problems. A rule that depends on a
    // second field quotes that field's value too, as fogEnd (10) in the message for fogStart. The
    // default settings must report nothing.
    const struct {
        std::vector<std::string> problems;
        std::vector<std::string> expected;
    } rows[] = {
        {look.Problems(),
         {"RenderSettings.fogStart: must be below fogEnd (10) (found 50)",
          "RenderSettings.skyExponent: must be above 0 (found 0)"}},
        {physics.Problems(),
         {"PhysicsSettings.cellSize: must be above 0 (found -1)",
          "PhysicsSettings.gravity: must be a finite number (found inf)"}},
        {window.Problems(), {"WindowSettings.height: must be from 1 to 16384 (found 0)"}},
        {RenderSettings{}.Problems(), {}},
        {PhysicsSettings{}.Problems(), {}},
        {WindowSettings{}.Problems(), {}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.problems, row.expected);
    }
    // The same broken settings are refused in two ways: the physics world throws from its
    // constructor, while the window returns null and puts the reason in the string passed to it.
    EXPECT_THROW(PhysicsWorld{physics}, std::invalid_argument);
    std::string error;
    EXPECT_EQ(Window::Create(window, error), nullptr);
    EXPECT_NE(error.find("WindowSettings.height"), std::string::npos) << error;
}

TEST(EngineSettings, ALookThatBreaksARuleIsSaidOnceAndDrawnWithoutTheBrokenPart) {
    World world;
    std::vector<std::string> errors;
    world.GetLog().SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) {
            errors.emplace_back(text);
        }
    });
    auto backend = std::make_unique<LookRecordingBackend>();
    // The reference is taken before ownership moves to the render system, and it stays good
    // because moving a unique_ptr does not move the object it points to.
    LookRecordingBackend& recorded = *backend;
    RenderSystem& render = WorldBuilder(world).Render(std::move(backend));
    world.CreateObject("eye").AddComponent<Camera>();
    render.Settings().fogEnabled = true;
    render.Settings().fogStart = 80;
    render.Settings().fogEnd = 20;
    // Several frames with the same broken look, since a message for each frame would flood the
    // log; the first is expected to speak for the rest.
    for (int i = 0; i < 3; ++i) {
        world.Tick(1.0f / 60);
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("RenderSettings.fogStart"), std::string::npos) << errors[0];
    // Fog is off in the look handed to the backend, not in the settings themselves. They still ask
    // for it, which is why mending fogStart alone brings it back below.
    EXPECT_FALSE(recorded.drawnWith.fogEnabled);

    render.Settings().fogStart = 10; // mended: fog comes back, nothing more is said
    world.Tick(1.0f / 60);
    EXPECT_TRUE(recorded.drawnWith.fogEnabled);
    EXPECT_EQ(recorded.drawnWith.fogStart, 10);
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
} // namespace crowdrig
