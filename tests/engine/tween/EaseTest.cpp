/*
 * Checks ApplyEase against a table: whatever the curve, progress 0 and 1 must give exactly 0 and
 * 1, while the half-way value, which shows the curve's shape, may differ by 1e-5.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

struct EaseCase {
    Ease ease;
    float half; // value at t = 0.5
};

TEST(Ease, EachCurveIsPinnedAtBothEndsAndHasItsShapeInTheMiddle) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f},         {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},      {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
        {Ease::InQuart, 0.0625f},     {Ease::OutQuart, 0.9375f},   {Ease::InExpo, 0.03125f}, // 2^(10 t - 10)
        {Ease::InOutSine, 0.5f},      {Ease::OutCirc, 0.8660254f},                           // sqrt(1 - 0.25)
        {Ease::OutBack, 1.0876975f}, // overshoots before settling
        {Ease::OutBounce, 0.765625f}, {Ease::EaseInOut, 0.5f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // Compared exactly because a bare formula can miss: 2^(10 t - 10) gives 2^-10, about
        // 0.001, at t = 0, so InExpo needs its start pinned to 0.
        EXPECT_EQ(ApplyEase(c.ease, 0), 0.0f);
        EXPECT_EQ(ApplyEase(c.ease, 1), 1.0f);
        EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.half, 1e-5f);
        // Out of range progress never leaves [0, 1] at the ends.
        EXPECT_EQ(ApplyEase(c.ease, -0.1f), 0.0f);
        EXPECT_EQ(ApplyEase(c.ease, 1.1f), 1.0f);
    }
}

} // namespace
} // namespace crowdrig
