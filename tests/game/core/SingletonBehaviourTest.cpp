#include "game/core/SingletonBehaviour.h"
#include "game/core/GameWorld.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

class Manager final : public SingletonBehaviour<Manager> {
public:
    void OnCreate() override {
        SingletonBehaviour::OnCreate();
        if (IsDuplicate()) {
            return;
        }
        ++created;
    }
    int created = 0;
    int state = 0;
};

/// Another singleton type, to see that the caches are per type.
class OtherManager final : public SingletonBehaviour<OtherManager> {};

/// A world bound as the game world, with a scene "Main" that holds one Manager.
class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        world.RegisterScene("Main", 1, [](World& w) { w.CreateObject("manager").AddComponent<Manager>(); });
    }
    World world;
    GameWorld::Binding binding{world};
};

TEST_F(SingletonTest, AReloadedSceneCopyRemovesItselfAndTheFirstKeepsItsState) {
    ASSERT_TRUE(world.Boot("Main"));
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    first->state = 7;
    EXPECT_TRUE(first->Owner().IsPersistent());

    for (int reload = 0; reload < 3; ++reload) {
        world.LoadScene("Main");
        world.Tick(); // the scene is built at the end of this frame; the copy asks to go
        world.Tick(); // and is gone at the end of this one
    }
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(first->state, 7);
    EXPECT_EQ(first->created, 1);
    EXPECT_EQ(world.FindAllComponents<Manager>().size(), 1u);
}

TEST_F(SingletonTest, ADuplicateAddedInTheSameFrameGoesAtTheEndOfTheFrame) {
    world.CreateObject("a").AddComponent<Manager>();
    SceneObject& second = world.CreateObject("b");
    second.AddComponent<Manager>();
    const Handle<SceneObject> handle(second);
    EXPECT_TRUE(handle); // removal waits for the end of the frame
    world.Tick();
    EXPECT_FALSE(handle);
    EXPECT_EQ(Manager::Instance()->Owner().Name(), "a");
}

TEST_F(SingletonTest, InstanceFindsASceneComponentBeforeItsCreationAndNoneWhenThereIsNone) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    {
        World::BuildScope build(world); // creation hooks wait for the scope to close
        world.CreateObject("m").AddComponent<Manager>();
        Manager* found = Manager::Instance();
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->created, 0);
    }
    EXPECT_EQ(Manager::Instance()->created, 1);
    EXPECT_EQ(OtherManager::Instance(), nullptr);
}

TEST_F(SingletonTest, RemovingTheInstanceClearsTheCache) {
    SceneObject& object = world.CreateObject("m");
    object.AddComponent<Manager>();
    ASSERT_NE(Manager::Instance(), nullptr);
    world.Remove(object);
    world.Tick();
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(SingletonWorlds, TwoWorldsInSequenceStayIndependent) {
    Manager* firstInstance = nullptr;
    {
        World first;
        GameWorld::Binding binding(first);
        first.CreateObject("m").AddComponent<Manager>().state = 1;
        firstInstance = Manager::Instance();
        ASSERT_NE(firstInstance, nullptr);
    }
    World second;
    GameWorld::Binding binding(second);
    EXPECT_EQ(Manager::Instance(), nullptr);
    second.CreateObject("m").AddComponent<Manager>();
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance()->state, 0);
}

} // namespace
} // namespace crowdrig
