#include "engine/math/Math.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

bool SameRotation(const Quat& a, const Quat& b) {
    return std::abs(glm::dot(a, b)) > 0.99999f;
}

TEST(Euler, RoundTripsThroughQuaternions) {
    struct Case {
        Vec3 in;
        Vec3 expected; // read-back form, each angle in [0, 360)
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}}, // negatives read back wrapped
        {{0, 370, 0}, {0, 10, 0}},          // beyond a full turn
        {{45, 135, 270}, {45, 135, 270}},
        {{89, 0, 0}, {89, 0, 0}}, // close to looking straight down
    };
    for (const Case& c : cases) {
        const Vec3 out = EulerFromQuat(QuatFromEuler(c.in));
        EXPECT_NEAR(out.x, c.expected.x, 1e-2f) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(out.y, c.expected.y, 1e-2f) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(out.z, c.expected.z, 1e-2f) << c.in.x << "," << c.in.y << "," << c.in.z;
    }
}

TEST(Euler, AnglesBeyondNinetyComeBackAsTheSameRotation) {
    for (const Vec3 in : {Vec3(100, 0, 0), Vec3(90, 30, 0), Vec3(-90, 10, 20), Vec3(200, 300, 100)}) {
        EXPECT_TRUE(SameRotation(QuatFromEuler(EulerFromQuat(QuatFromEuler(in))), QuatFromEuler(in)));
    }
}

TEST(Euler, FollowsTheAxisConventions) {
    // A positive angle about y turns +z toward +x; about x it tilts +z down; z applies first.
    const Vec3 yawed = QuatFromEuler({0, 90, 0}) * VEC3_FORWARD;
    EXPECT_NEAR(yawed.x, 1, 1e-5f);
    const Vec3 pitched = QuatFromEuler({90, 0, 0}) * VEC3_FORWARD;
    EXPECT_NEAR(pitched.y, -1, 1e-5f);
    const Quat zxy = QuatFromEuler({30, 40, 50});
    const Quat manual = QuatFromEuler({0, 40, 0}) * QuatFromEuler({30, 0, 0}) * QuatFromEuler({0, 0, 50});
    EXPECT_TRUE(SameRotation(zxy, manual));
}

TEST(LookRotation, PointsForwardAtTheTargetWithUpKeptUp) {
    const Quat q = LookRotation({1, 0, 1});
    const Vec3 f = q * VEC3_FORWARD;
    EXPECT_NEAR(f.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(f.z, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR((q * VEC3_UP).y, 1, 1e-5f);
    // Looking straight up still gives a valid rotation.
    EXPECT_NEAR((LookRotation(VEC3_UP) * VEC3_FORWARD).y, 1, 1e-5f);
}

} // namespace
} // namespace crowdrig
