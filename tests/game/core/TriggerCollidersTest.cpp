/*
 * Checks that one call sets the trigger flag on the colliders of an object and everything below
 * it, whatever their shape. The tree has three levels and an inactive leaf.
 */
#include "game/core/SceneObjectExtensions.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <vector>

namespace crowdrig {
namespace {

TEST(SceneObjectExtensions, SetTriggerCollidersRecursivelyFlipsEveryKindDownTheTree) {
    World world;
    SceneObject& root = world.CreateObject("part");
    SceneObject& child = world.CreateObject("child", &root);
    SceneObject& grandchild = world.CreateObject("grandchild", &child);
    grandchild.SetActive(false); // inactive objects are changed too
    // Two colliders on one object make sure that the helper does not stop at the first it finds.
    auto& box = root.AddComponent<BoxCollider>();
    auto& sphere = root.AddComponent<SphereCollider>();
    auto& capsule = child.AddComponent<CapsuleCollider>();
    auto& deep = grandchild.AddComponent<BoxCollider>();
    const std::vector<Collider*> all{&box, &sphere, &capsule, &deep};

    // True comes first, so that the second pass has set flags to clear.
    for (const bool trigger : {true, false}) {
        SceneObjectExtensions::SetTriggerCollidersRecursively(root, trigger);
        for (const Collider* c : all) {
            EXPECT_EQ(c->IsTrigger(), trigger) << c->Owner().Name();
        }
    }

    // From a child down only: the root keeps its flags.
    SceneObjectExtensions::SetTriggerCollidersRecursively(child, true);
    // The loop ended with the flags off, so a set flag here could only come from the call on the
    // child.
    EXPECT_FALSE(box.IsTrigger());
    EXPECT_TRUE(capsule.IsTrigger());
    EXPECT_TRUE(deep.IsTrigger());
}

} // namespace
} // namespace crowdrig
