/*
 * Checks two helpers on object trees: one sets a layer on an object and all its descendants, the
 * other makes a second instance of an object that came from a template. Each test builds a small
 * tree in its own world.
 */
#include "game/core/SceneObjectExtensions.h"
#include "game/core/LayerNo.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

TEST(SceneObjectExtensions, SetLayerRecursivelyReachesEveryDescendant) {
    World world;
    SceneObject& root = world.CreateObject("part");
    SceneObject& child = world.CreateObject("child", &root);
    SceneObject& grandchild = world.CreateObject("grandchild", &child);
    grandchild.SetActive(false); // inactive objects are changed too
    SceneObjectExtensions::SetLayerRecursively(root, LayerNo::VEHICLE_PARTS);
    for (const SceneObject* o : {&root, &child, &grandchild}) {
        EXPECT_EQ(o->Layer(), LayerNo::VEHICLE_PARTS) << o->Name();
    }
}

TEST(SceneObjectExtensions, CloneRebuildsTheTemplateUnderTheSameParentWithTheLocalPlacement) {
    World world;
    // The builder makes a child as well, so that finding a "lid" under the copy shows that the
    // template was built again.
    const TemplateId crate = world.Templates().Register("crate", [](World& w) -> SceneObject& {
        SceneObject& root = w.CreateObject("crate");
        w.CreateObject("lid", &root);
        return root;
    });
    SceneObject& parent = world.CreateObject("area");
    // The offset parent makes local and world placement differ: the original is at x 1 locally but
    // at x 101 in the world, so mixing up the two would fail the checks below.
    parent.GetTransform().SetPosition({100, 0, 0});
    SceneObject& original = world.Instantiate(crate, &parent);
    original.GetTransform().SetLocalPosition({1, 2, 3});
    original.GetTransform().SetLocalEulerAngles({0, 90, 0});
    original.GetTransform().SetLocalScale({2, 2, 2});

    SceneObject* copy = SceneObjectExtensions::Clone(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &original);
    EXPECT_EQ(copy->Parent(), &parent);
    EXPECT_NE(copy->FindChild("lid"), nullptr);
    EXPECT_EQ(copy->GetTransform().LocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(copy->GetTransform().LocalRotation(), original.GetTransform().LocalRotation());
    EXPECT_EQ(copy->GetTransform().LocalScale(), Vec3(2, 2, 2));

    EXPECT_EQ(SceneObjectExtensions::Clone(parent), nullptr); // not from a template
}

} // namespace
} // namespace crowdrig
