/*
 * Checks a service that animates a few source characters, bakes their poses into shared meshes and
 * lets many plain renderers show those meshes. StageLoaded starts the sharing, each source's
 * animator begins after its own delay, and bakes then follow ten times a second while there are
 * subscribers. Subscribers are spread over the sources and can be added before or after sharing
 * starts. BeforeMainSceneReload ends the baking at once and the animators a little later, while
 * the service itself lives on into the reloaded scene. The tests watch this through the bake
 * count, the subscriber lists and the identity of the mesh each renderer holds.
 */
#include "CrowdFixture.h"

#include "content/characters/HumanoidFactory.h"
#include "content/characters/HumanoidGraphs.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/measure/AllocationCounter.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/crowd/SharedSkinnedMeshes.h"

#include <vector>

namespace crowdrig {
namespace {

constexpr SharedSkinnedMesheType RUNNING = SharedSkinnedMesheType::SmallPlayerRunning;
constexpr int SOURCES = 3;

/// The crowd fixture with the service and three running sources under it, ticking 10 times a second.
class SharedMeshes : public CrowdFixture {
protected:
    SharedMeshes() {
        // The scope covers the whole constructor, so the service, its sources and its editor
        // fields are all in place when it closes. The fields are filled in last because they refer
        // to components of the models built in the loop.
        World::BuildScope build(world);
        SceneObject& root = world.CreateObject("SharedSkinnedMeshes");
        service = &root.AddComponent<SharedSkinnedMeshes>();
        SharedSkinnedMeshes::Editor e;
        e.sharePerSecond = 10;
        e.smallPlayerRunningMaterial = material;
        const HumanoidProportions p = HumanoidProportions::SmallCrowd();
        for (int i = 0; i < SOURCES; ++i) {
            SceneObject& model =
                HumanoidFactory::Build(world, {"Source", p, {}, HumanoidGraphs::CrowdRunner(p)}, &root);
            e.smallPlayerRunningAnimators.emplace_back(
                model.GetComponentInChildren<AnimationController>(true));
            e.smallPlayerRunningSkinnedMeshes.emplace_back(
                model.GetComponentInChildren<SkinnedMeshRenderer>(true));
        }
        // The animator handles are copied first, because the move on the next line leaves the
        // vectors in `e` with unspecified contents.
        animators = e.smallPlayerRunningAnimators;
        service->SetEditorFields(std::move(e));
    }

    MeshRenderer& Subscriber() { return world.CreateObject("Subscriber").AddComponent<MeshRenderer>(); }
    // Counts how often a renderer is listed over all sources, so 1 means subscribed once and 0 not
    // at all. Index k is used for both lists, which relies on them having equal length and order.
    int Subscriptions(const MeshRenderer& renderer) const {
        int n = 0;
        for (int j = 0; j < service->SourceCount(); ++j) {
            for (size_t k = 0; k < service->SubscriberFilters(j).size(); ++k) {
                const bool filter = service->SubscriberFilters(j)[k].Get() == &renderer;
                const bool paired = service->SubscriberRenderers(j)[k].Get() == &renderer;
                EXPECT_EQ(filter, paired) << "filter k and renderer k of a list belong together";
                n += filter ? 1 : 0;
            }
        }
        return n;
    }
    int EnabledAnimators() const {
        int n = 0;
        for (const Handle<AnimationController>& a : animators) {
            n += a->IsEnabled() ? 1 : 0;
        }
        return n;
    }
    // Finds the source by comparing mesh identity, not contents, since a subscriber holds the very
    // mesh its source bakes into. It returns -1 for a renderer that shows none of the baked
    // meshes.
    int SourceOf(const MeshRenderer& renderer) const {
        for (int j = 0; j < service->SourceCount(); ++j) {
            if (renderer.GetMesh() == service->BakedMesh(j)) {
                return j;
            }
        }
        return -1;
    }

    std::shared_ptr<Material> material = std::make_shared<Material>(Color::FromHex(0x2F7DF6));
    SharedSkinnedMeshes* service = nullptr;
    std::vector<Handle<AnimationController>> animators;
};

TEST_F(SharedMeshes, StandsStillUntilTheStageLoadsThenStartsEachSourceWithinHalfASecond) {
    world.Tick();
    ASSERT_EQ(service->SourceCount(), SOURCES);
    EXPECT_EQ(EnabledAnimators(), 0);
    EXPECT_TRUE(service->Owner().IsPersistent());
    for (int j = 0; j < SOURCES; ++j) {
        EXPECT_EQ(service->BakedMesh(j)->VertexCount(), 0u) << "created empty";
    }
    InGameEvents::Trigger(GameEventType::StageLoaded);
    EXPECT_TRUE(service->IsSharing());
    EXPECT_EQ(EnabledAnimators(), 0) << "each source waits its own delay";
    world.TickSeconds(0.5f);
    EXPECT_EQ(EnabledAnimators(), SOURCES);
}

TEST_F(SharedMeshes, TicksBakeEveryTenthOfASecondOnlyWhileSomeoneSubscribes) {
    world.Tick();
    InGameEvents::Trigger(GameEventType::StageLoaded);
    // The extra 0.05 s puts the checks halfway between two bakes. The next second then holds
    // exactly ten of them, and rounding in the summed frame times cannot move one across the edge.
    world.TickSeconds(0.55f);
    EXPECT_EQ(service->BakeCount(), 0) << "no subscriber: nothing baked";
    EXPECT_EQ(service->BakedMesh(0)->VertexCount(), 0u);

    MeshRenderer& renderer = Subscriber();
    service->Subscribe(RUNNING, &renderer, &renderer);
    world.TickSeconds(1.0f);
    // The count rises once per sharing tick, not once per renderer: 1 s at 10 per second gives 10.
    EXPECT_EQ(service->BakeCount(), 10);
    const int j = SourceOf(renderer);
    ASSERT_GE(j, 0) << "the subscriber shows its source's baked mesh";
    EXPECT_GT(service->BakedMesh(j)->VertexCount(), 0u);
    EXPECT_EQ(renderer.SharedMaterial(), material);

    InGameEvents::Trigger(GameEventType::StageLoaded); // again while sharing: one routine still
    world.TickSeconds(1.0f);
    // One routine takes the count from 10 to 20. If the repeated StageLoaded had started another
    // beside it, the second would have added 20 and the count would be 30.
    EXPECT_EQ(service->BakeCount(), 20);
}

TEST_F(SharedMeshes, ReBakesInPlaceWithoutAllocating) {
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 60; ++i) {
        renderers.push_back(&Subscriber());
        service->Subscribe(RUNNING, renderers.back(), renderers.back());
    }
    world.Tick();
    InGameEvents::Trigger(GameEventType::StageLoaded);
    // The first bake fills meshes that were created empty and so needs memory. Running past it
    // here keeps that one-time cost out of the measurement.
    world.TickSeconds(0.7f); // every source running and baked once
    std::vector<const Mesh*> meshes;
    std::vector<Vec3> firstVertex;
    for (int j = 0; j < SOURCES; ++j) {
        meshes.push_back(service->BakedMesh(j).get());
        // A copy of one vertex per source is kept for comparison with a later pose. The checked
        // access throws if a source has not been baked yet.
        firstVertex.push_back(service->BakedMesh(j)->positions.at(0));
        EXPECT_FALSE(service->SubscriberFilters(j).empty()) << "60 subscribers reach every source";
    }
    const int bakesBefore = service->BakeCount();
    // The snapshot comes after both vectors have been filled, since their growth allocates too.
    // The count is read again right after the ticks, before any other work in the test can add to
    // it.
    const uint64_t before = AllocationCount();
    world.TickSeconds(0.5f);
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_EQ(service->BakeCount() - bakesBefore, 5);
    for (int j = 0; j < SOURCES; ++j) {
        // The address must be unchanged while the vertex differs, which together show that a new
        // pose was written into the existing mesh.
        EXPECT_EQ(service->BakedMesh(j).get(), meshes[static_cast<size_t>(j)]);
        EXPECT_NE(service->BakedMesh(j)->positions[0], firstVertex[static_cast<size_t>(j)]) << "a new pose";
    }
    for (MeshRenderer* r : renderers) {
        EXPECT_GE(SourceOf(*r), 0);
    }
}

TEST_F(SharedMeshes, DisposeUnbindsAndARemovedSubscriberIsSkippedUntilDisposeAll) {
    world.Tick();
    MeshRenderer& kept = Subscriber();
    MeshRenderer& disposed = Subscriber();
    MeshRenderer& removed = Subscriber();
    MeshRenderer& stranger = Subscriber();
    for (MeshRenderer* r : {&kept, &disposed, &removed}) {
        service->Subscribe(RUNNING, r, r);
        EXPECT_EQ(Subscriptions(*r), 1);
    }
    service->Dispose(RUNNING, &stranger, &stranger); // never subscribed: nothing changes
    service->Dispose(RUNNING, &disposed, &disposed);
    EXPECT_EQ(Subscriptions(kept), 1);
    EXPECT_EQ(Subscriptions(disposed), 0);
    EXPECT_EQ(Subscriptions(removed), 1);

    // The object is removed without a Dispose call, so its entries stay in the lists while its
    // handles go empty. The bakes that follow have to pass over it and still serve `kept`. From
    // here the test counts list entries and no longer touches `removed`.
    world.Remove(removed.Owner());
    InGameEvents::Trigger(GameEventType::StageLoaded);
    world.TickSeconds(0.3f);
    EXPECT_GE(SourceOf(kept), 0);
    // This renderer was disposed before sharing began, so it was never given a baked mesh.
    EXPECT_EQ(disposed.GetMesh(), nullptr);
    size_t entries = 0;
    for (int j = 0; j < SOURCES; ++j) {
        entries += service->SubscriberFilters(j).size();
    }
    EXPECT_EQ(entries, 2u) << "the removed subscriber stays listed";
    service->DisposeAll();
    EXPECT_EQ(Subscriptions(kept), 0);
}

TEST_F(SharedMeshes, SmallMembersSubscribeBigOnesDoNotAndDeathUnbinds) {
    world.Tick();
    CrowdPlayerCore& small = MakeMember(CrowdPlayerType::Small);
    CrowdPlayerCore& big = MakeMember(CrowdPlayerType::Big);
    world.Tick();
    EXPECT_EQ(Subscriptions(*small.RenderMeshRenderer()), 1);
    EXPECT_EQ(Subscriptions(*big.RenderMeshRenderer()), 0);
    // Killing the big member first shows that a death without a subscription leaves the small
    // member's entry alone.
    big.Death();
    EXPECT_EQ(Subscriptions(*small.RenderMeshRenderer()), 1);
    small.Death();
    EXPECT_EQ(Subscriptions(*small.RenderMeshRenderer()), 0);
}

TEST_F(SharedMeshes, BeforeAReloadSharingStopsAtOnceAndTheSourcesStop0Point2SecondsLater) {
    // The reloaded scene is registered with an empty builder, so whatever exists after LoadScene
    // has survived the reload and was not built anew.
    world.RegisterScene("Main", 1, [](World&) {});
    world.Tick();
    InGameEvents::Trigger(GameEventType::StageLoaded);
    CrowdPlayerCore& member = MakeMember(CrowdPlayerType::Small);
    world.TickSeconds(0.6f);
    ASSERT_EQ(Subscriptions(*member.RenderMeshRenderer()), 1);

    InGameEvents::Trigger(SystemEventType::BeforeMainSceneReload);
    EXPECT_FALSE(service->IsSharing());
    const int bakes = service->BakeCount();
    // After the event the checks fall at 0.15 s and 0.25 s, on either side of the 0.2 s delay. The
    // bake count is taken right at the event and must not move in that time, although the sources
    // are still running.
    world.TickSeconds(0.15f);
    EXPECT_EQ(EnabledAnimators(), SOURCES) << "the sources run on for 0.2 s";
    EXPECT_EQ(Subscriptions(*member.RenderMeshRenderer()), 1);
    world.TickSeconds(0.1f);
    EXPECT_EQ(EnabledAnimators(), 0);
    EXPECT_EQ(Subscriptions(*member.RenderMeshRenderer()), 0);
    EXPECT_EQ(service->BakeCount(), bakes);

    Handle<SharedSkinnedMeshes> handle = service;
    world.LoadScene("Main");
    world.TickSeconds(1.0f);
    ASSERT_TRUE(handle) << "the service survives the reload";
    EXPECT_EQ(EnabledAnimators(), 0) << "standing still until the new stage loads";
    InGameEvents::Trigger(GameEventType::StageLoaded);
    EXPECT_TRUE(service->IsSharing());
    world.TickSeconds(0.5f);
    EXPECT_EQ(EnabledAnimators(), SOURCES);
}

TEST_F(SharedMeshes, AReloadRightAfterTheStageLoadLeavesNoSourceRunning) {
    world.Tick();
    InGameEvents::Trigger(GameEventType::StageLoaded);
    world.Tick();
    InGameEvents::Trigger(SystemEventType::BeforeMainSceneReload);
    // Only one tick has passed since the stage loaded, so sources may still be waiting out a delay
    // of up to half a second. A full second outlasts any such delay, and a start that had not been
    // cancelled would show as an enabled animator.
    world.TickSeconds(1.0f);
    EXPECT_EQ(EnabledAnimators(), 0) << "starts still pending at the stop are dropped";
}

} // namespace
} // namespace crowdrig
