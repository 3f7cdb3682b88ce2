/*
 * Runs one joystick hint through simulated time and compares the finger's position and the group's
 * alpha with a table of moments. Both are read from the same run, so the fade is checked while the
 * laps go on. Stopping comes last, because it ends the motion the table samples.
 */
#include "game/input/MoveNavigationJoystick.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/WorldBuilder.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

TEST(MoveNavigationJoystickTest, TheFingerLapsThePathEveryTwoSecondsAndTheHintFadesAfterFour) {
    World world;
    WorldBuilder(world).Tweens();
    SceneObject& hint = world.CreateObject("MoveNavigation");
    hint.AddComponent<RectTransform>();
    FadeGroup& fade = hint.AddComponent<FadeGroup>();
    SceneObject& finger = world.CreateObject("Finger", &hint);
    RectTransform& fingerRect = finger.AddComponent<RectTransform>();
    SceneObject& path = world.CreateObject("FingerPath", &hint);
    // The points are children of the path, so this offset puts the corners at (0, 0), (200, 0),
    // (200, 200) and (0, 200) in the space of the finger, the path's sibling.
    path.AddComponent<RectTransform>().SetAnchoredPosition({100, 0});
    // A 200 × 200 square: four equal sides, half a second each.
    for (Vec2 p : {Vec2(-100, 0), Vec2(100, 0), Vec2(100, 200), Vec2(-100, 200)}) {
        world.CreateObject("Point", &path).AddComponent<RectTransform>().SetAnchoredPosition(p);
    }
    MoveNavigationJoystick& joystick = hint.AddComponent<MoveNavigationJoystick>();
    joystick.SetFinger(&finger);
    joystick.SetFingerPath(&path);
    joystick.SetFadeGroup(&fade);
    world.Tick();

    joystick.Animate();
    const struct {
        float at; // seconds after Animate
        Vec2 finger;
        float alpha;
    } checks[] = {
        {0.25f, {100, 0}, 1},     // half-way along the first side
        {0.5f, {200, 0}, 1},      // second point
        {1.5f, {0, 200}, 1},      // fourth point
        {2.0f, {0, 0}, 1},        // back at the start: the path is closed
        {2.5f, {200, 0}, 1},      // and loops
        {5.0f, {200, 200}, 0.5f}, // half-way through the fade, still running
        {6.5f, {200, 0}, 0},
    };
    float now = 0;
    for (const auto& c : checks) {
        // Table times are absolute, so each row advances by the difference and the rows must stay
        // in ascending order.
        world.TickSeconds(c.at - now);
        now = c.at;
        // The finger covers 400 units a second, so 8 units allow about 0.02 s of timing error.
        EXPECT_NEAR(glm::distance(fingerRect.AnchoredPosition(), c.finger), 0, 8.0f) << c.at;
        EXPECT_NEAR(fade.Alpha(), c.alpha, 0.03f) << c.at;
    }
    joystick.StopAnimate();
    const Vec2 stopped = fingerRect.AnchoredPosition();
    // A finger still running would cover 120 units in this time.
    world.TickSeconds(0.3f);
    EXPECT_EQ(fingerRect.AnchoredPosition(), stopped);
}

} // namespace
} // namespace crowdrig
