#include "engine/core/World.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/OverlayDrawer.h"
#include "engine/render/Painter2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/WorldBuilder.h"
#include "tests/render/GlFlavourTest.h"
#include "tests/render/TestScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace crowdrig {
namespace {

/// A sharp white square in the bottom-left corner, over the scene.
class CornerSquare final : public OverlayDrawer {
public:
    static constexpr Rect2D AREA{20, 20, 100, 100};
    void DrawOverlay(Painter2D& painter) override { painter.DrawQuad(AREA, {}); }
};

/// Pixels of the turned box (white: stepped edges hold only black and white; multisampled or
/// stretched ones take shades between) and of the corner square.
struct Counts {
    int white = 0;
    int inBetween = 0;
    int overlayInBetween = 0;
    int overlayWhite = 0;
};

Counts Count(const RenderSystem& render) {
    const Vec2 size = render.CapturedSize();
    Counts counts;
    for (int y = 0; y < static_cast<int>(size.y); ++y) {
        for (int x = 0; x < static_cast<int>(size.x); ++x) {
            const float r = render.CapturedPixel(x, y).r;
            const bool nearSquare = x < 140 && y < 140; // the box is far from the corner
            const bool white = r >= 0.5f;
            const bool between = r > 0.1f && r < 0.9f;
            (nearSquare ? counts.overlayWhite : counts.white) += white ? 1 : 0;
            (nearSquare ? counts.overlayInBetween : counts.inBetween) += between ? 1 : 0;
        }
    }
    return counts;
}

using PictureQualityTest = GlFlavourTest;

TEST_P(PictureQualityTest, EdgesTakeInBetweenShadesAndAnAskTheDriverCannotMeetSaysSoOnce) {
    struct Case {
        const char* intent;
        int samples;
        bool smooth;
        bool notice;
    };
    const Case cases[] = {
        {"four samples: smooth edges", 4, true, false},
        {"none asked: stepped edges", 1, false, false},
        {"more than any driver has: the most it has, and one line", 1024, true, true},
    };
    for (const Case& c : cases) {
        std::string error;
        std::unique_ptr<GlRenderBackend> backend =
            GlRenderBackend::Create(screen->GetWindow(), error, c.samples);
        ASSERT_NE(backend, nullptr) << error;
        auto world = std::make_unique<World>();
        std::vector<std::string> warnings;
        CollectWarnings(*world, warnings);
        RenderSystem& render = WorldBuilder(*world).Render(std::move(backend));
        BuildTurnedBox(*world);
        render.SetCaptureFrames(true);
        world->Tick();
        world->Tick();
        ASSERT_GT(render.CapturedSize().x, 0) << c.intent;
        if (c.smooth) {
            EXPECT_GT(Count(render).inBetween, 100) << c.intent;
        } else {
            EXPECT_EQ(Count(render).inBetween, 0) << c.intent;
        }
        EXPECT_EQ(warnings.size(), c.notice ? 1u : 0u) << c.intent;
        world.reset(); // GL objects go while the context lives
    }
}

TEST_P(PictureQualityTest,
       ASmallerSceneIsStretchedOverTheScreenUnderASharpOverlayAndQualityChangesBetweenFrames) {
    auto world = std::make_unique<World>();
    std::vector<std::string> warnings;
    CollectWarnings(*world, warnings);
    RenderSystem& render = screen->AddRenderSystem(*world);
    BuildTurnedBox(*world);
    CornerSquare square;
    render.AddOverlay(square);
    render.SetCaptureFrames(true);

    struct Case {
        const char* intent;
        PictureQuality quality;
        bool softEdges;
    };
    // One backend through every case: the buffers are remade between frames.
    const Case cases[] = {
        {"full size, one sample: stepped edges", {1, 1}, false},
        {"half size: the same box, stretched soft", {1, 0.5f}, true},
        {"half size, four samples", {4, 0.5f}, true},
        {"a quarter of the width: the smallest honoured", {1, 0.01f}, true},
        {"back to full size, one sample", {1, 1}, false},
    };
    int fullSizeWhite = 0;
    for (const Case& c : cases) {
        render.Backend().SetPictureQuality(c.quality);
        world->Tick();
        world->Tick();
        ASSERT_EQ(render.CapturedSize(), Vec2(540, 960)) << c.intent;
        const Counts counts = Count(render);
        if (fullSizeWhite == 0) {
            fullSizeWhite = counts.white;
            ASSERT_GT(fullSizeWhite, 10000);
        }
        // Stretched back to the screen, the box covers what it covers at full size.
        EXPECT_LT(std::abs(counts.white - fullSizeWhite), fullSizeWhite / 25) << c.intent;
        if (c.softEdges) {
            EXPECT_GT(counts.inBetween, 100) << c.intent;
        } else {
            EXPECT_EQ(counts.inBetween, 0) << c.intent;
        }
        // The overlay is drawn at the screen's own size: its square keeps sharp edges.
        EXPECT_EQ(counts.overlayWhite, 100 * 100) << c.intent;
        EXPECT_EQ(counts.overlayInBetween, 0) << c.intent;
    }
    EXPECT_EQ(warnings, std::vector<std::string>{});
    render.RemoveOverlay(square);
    world.reset(); // GL objects go while the context lives
}

INSTANTIATE_TEST_SUITE_P(Flavours, PictureQualityTest, ::testing::Values(false, true), FlavourName);

} // namespace
} // namespace crowdrig
