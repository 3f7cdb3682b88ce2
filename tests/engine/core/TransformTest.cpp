#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, SettingOneEulerAngleKeepsTheOthers) {
    World world;
    Transform& t = world.CreateObject("node").GetTransform();
    t.SetLocalEulerAngles({10, 20, 0});
    Vec3 e = t.LocalEulerAngles();
    e.z = 30;
    t.SetLocalEulerAngles(e);
    ExpectNear(t.LocalEulerAngles(), {10, 20, 30});
}

TEST(Transform, WorldValuesComposeThroughParents) {
    World world;
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent);
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale(Vec3(2));
    child.GetTransform().SetLocalPosition({0, 0, 1});

    ExpectNear(child.GetTransform().Position(), {12, 0, 0}); // +z turned to +x, scaled by 2
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(child.GetTransform().LossyScale(), Vec3(2));
    ExpectNear(parent.GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    child.GetTransform().SetPosition({14, 0, 0});
    ExpectNear(child.GetTransform().LocalPosition(), {0, 0, 2});
    child.GetTransform().SetPosition({10, 0, 4}); // the parent's -x
    ExpectNear(child.GetTransform().LocalPosition(), {-2, 0, 0});
}

TEST(Transform, ReparentingKeepsWorldOrLocalPlacement) {
    World world;
    SceneObject& a = world.CreateObject("a");
    SceneObject& b = world.CreateObject("b");
    b.GetTransform().SetLocalPosition({5, 0, 0});
    b.GetTransform().SetLocalEulerAngles({0, 45, 0});
    SceneObject& node = world.CreateObject("node", &a);
    node.GetTransform().SetLocalPosition({1, 2, 3});

    node.SetParent(&b, true);
    ExpectNear(node.GetTransform().Position(), {1, 2, 3});
    ExpectNear(node.GetTransform().EulerAngles(), {0, 0, 0});

    node.SetParent(&a, false);
    const Vec3 local = node.GetTransform().LocalPosition();
    node.SetParent(&b, false);
    ExpectNear(node.GetTransform().LocalPosition(), local);
    EXPECT_EQ(b.ChildCount(), 1u);
    EXPECT_EQ(a.ChildCount(), 0u);
}

TEST(Transform, LookAtFacesTheTarget) {
    World world;
    Transform& t = world.CreateObject("eye").GetTransform();
    t.SetPosition({0, 0, 0});
    t.LookAt({0, 0, -5});
    ExpectNear(t.Forward(), {0, 0, -1});
    ExpectNear(t.Up(), {0, 1, 0});
}

} // namespace
} // namespace crowdrig
