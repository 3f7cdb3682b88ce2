/*
 * Checks how a device is rated and how that rating becomes a picture quality. Processor and
 * graphics facts are scored and ranked apart, the device takes the lower rank, and AutoQuality
 * uses that rank as its first quality level once the first scene is up. From there the level moves
 * in steps, and each change goes to an applier, or to the render backend as samples and scene
 * scale. AutoQuality keeps its state in statics shared by all worlds, so its tests call Reset at
 * both ends.
 */
#include "game/camera/AutoQuality.h"
#include "engine/platform/FixedDeviceFacts.h"
#include "engine/platform/PlatformServices.h"
#include "game/camera/CPURating.h"
#include "game/camera/DeviceRating.h"
#include "game/camera/GPURating.h"
#include "game/core/GameWorld.h"
#include "tests/support/HeadlessWorld.h"

#include "engine/core/World.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/WorldBuilder.h"

#include <gtest/gtest.h>

#include <memory>

namespace crowdrig {
namespace {

// Each row states the scores as well as the ranks, so a failure shows whether the adding up or the
// banding is off. The rows place processor scores of 0, 1, 6, 8 and 9 in very low, low, mid, high
// and high, and graphics scores of 1, 3, 4, 5 and 8 in low, mid, mid, high and high.
TEST(DeviceRatingTest, RanksAreTheWeakerOfProcessorAndGraphics) {
    const struct {
        const char* name;
        int cores, mhz, ram;
        bool multiThreaded;
        int shader, gpuRam;
        int cpuScore, gpuScore;
        DeviceRank cpu, gpu, device;
    } cases[] = {
        // 3 + 3 + 3 and 2 + 2 + 0: a fast phone held back by its graphics memory.
        {"flagship cpu", 8, 2400, 6000, true, 45, 1024, 9, 4, DeviceRank::HIGH_END, DeviceRank::MID_END,
         DeviceRank::MID_END},
        // 1 + 0 + 0: at most low end, whatever the graphics.
        {"old phone", 2, 1300, 1000, true, 50, 8000, 1, 8, DeviceRank::LOW_END, DeviceRank::HIGH_END,
         DeviceRank::LOW_END},
        // Nothing scores: the only very-low-end; a graphics device is never rated below low end.
        {"nothing", 1, 1000, 512, false, 30, 256, 0, 1, DeviceRank::VERY_LOW_END, DeviceRank::LOW_END,
         DeviceRank::VERY_LOW_END},
        // Thresholds count at their value: 4 + 1700 + 2500 is 2 + 2 + 2.
        {"on thresholds", 4, 1700, 2500, false, 40, 1200, 6, 3, DeviceRank::MID_END, DeviceRank::MID_END,
         DeviceRank::MID_END},
        {"high edge", 8, 2000, 2500, true, 50, 0, 8, 5, DeviceRank::HIGH_END, DeviceRank::HIGH_END,
         DeviceRank::HIGH_END},
    };
    for (const auto& c : cases) {
        // Names the row in any failure message, since all rows run through the same checks.
        SCOPED_TRACE(c.name);
        const CPURating cpu = CPURating::Rate("cpu", c.cores, c.mhz, c.ram);
        const GPURating gpu = GPURating::Rate(1, "gpu", c.multiThreaded, c.shader, c.gpuRam);
        EXPECT_EQ(CPURating::Score(c.cores, c.mhz, c.ram), c.cpuScore);
        EXPECT_EQ(GPURating::Score(c.multiThreaded, c.shader, c.gpuRam), c.gpuScore);
        EXPECT_EQ(cpu.rank, c.cpu);
        EXPECT_EQ(gpu.rank, c.gpu);
        // The lower rank wins whichever side it comes from: graphics hold back the first row, the
        // processor holds back the second.
        EXPECT_EQ(DeviceRating::Rate("device", cpu, gpu).rank, c.device);
    }
}

TEST(AutoQualityTest, AssessesOnceAfterTheFirstSceneAndStepsWithinTheLevels) {
    AutoQuality::Reset();
    World world;
    test::AddRecordingServices(world);
    HardwareFacts phone;
    phone.deviceModel = "Phone";
    phone.cpuCoreCount = 8;
    phone.cpuFrequencyMHz = 2000;
    phone.systemMemoryMB = 3000;
    phone.gpuModel = "Mali-G72";
    phone.gpuShaderLevel = 45;
    phone.gpuMemoryMB = 1024;
    // The facts must be in place before Boot, because the assessment reads them once the first
    // scene is up.
    world.GetSystem<PlatformServices>()->SetDeviceFacts(std::make_unique<FixedDeviceFacts>(phone));
    GameWorld::Binding binding(world);
    world.RegisterScene("Launch", 0, [](World&) {});
    std::vector<int> applied;
    // Records each level instead of changing any rendering. It refers to the local `applied`, so
    // it must not be called after this test has returned.
    AutoQuality::SetApplier([&](World&, int level, bool) { applied.push_back(level); });
    AutoQuality::AddAfterFirstSceneHook(world);
    ASSERT_TRUE(world.Boot("Launch"));
    // The rating comes from what the world's platform says, and CURRENT() reads the same.
    const int assessed = static_cast<int>(DeviceRating::Of(phone).rank);
    EXPECT_EQ(static_cast<int>(DeviceRating::CURRENT().rank), assessed);
    // Exactly one entry: the hook has applied the assessed level once, and nothing else has set a
    // level yet. An ASSERT, because the count at the end builds on it.
    ASSERT_EQ(applied, std::vector<int>{assessed});
    EXPECT_EQ(AutoQuality::QualityLevel(), assessed);

    // Levels run from 0 to 3, so four steps reach the top from any start and at least one of them
    // has nowhere to go.
    for (int i = 0; i < 4; ++i) {
        AutoQuality::IncreaseQuality(world);
    }
    EXPECT_EQ(AutoQuality::DeviceQuality(), DeviceRank::HIGH_END);
    for (int i = 0; i < 5; ++i) {
        AutoQuality::DecreaseQuality(world);
    }
    EXPECT_EQ(AutoQuality::DeviceQuality(), DeviceRank::VERY_LOW_END);
    EXPECT_EQ(AutoQuality::QualityLevel(), 0);
    // One call for the assessment, 3 - assessed steps up and 3 steps down. Steps past either end
    // do not reach the applier. An assessed level of 2, for example, gives 1 + 1 + 3 = 5 calls
    // rather than 10.
    EXPECT_EQ(applied.size(), static_cast<size_t>(1 + (3 - assessed) + 3));
    AutoQuality::Reset();
}

/// Draws nothing; says whether it is a software driver and keeps the picture quality asked of it.
class QualityBackend final : public NullRenderBackend {
public:
    // The world takes ownership of the backend, so the request is written through a reference to a
    // variable that the test can still read.
    QualityBackend(bool software, PictureQuality& asked) : _software(software), _asked(asked) {}
    bool DrawsInSoftware() const override { return _software; }
    void SetPictureQuality(const PictureQuality& quality) override { _asked = quality; }

private:
    bool _software;
    PictureQuality& _asked;
};

TEST(AutoQualityTest, LevelsSetSamplesAndSceneScaleAndASoftwareDriverGetsTheCheapPictureAtAnyLevel) {
    AutoQuality::Reset();
    // Matches no expected picture, so finding it unchanged means that the backend was not asked
    // for anything.
    const PictureQuality untouched{-1, -1};
    const struct {
        int level;
        bool software;
        PictureQuality picture;
    } cases[] = {
        {0, false, {1, AutoQuality::VERY_LOW_SCENE_SCALE}},
        {1, false, {1, 1}},
        {2, false, {4, 1}},
        {3, false, {4, 1}},
        {0, true, {1, AutoQuality::SOFTWARE_SCENE_SCALE}},
        {3, true, {1, AutoQuality::SOFTWARE_SCENE_SCALE}},
    };
    // Levels 2 and 3 ask for the same picture. The software rows use the lowest and the highest
    // level to show that the level makes no difference there.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.software ? " software" : " gpu"));
        World world;
        PictureQuality asked = untouched;
        WorldBuilder(world).Render(std::make_unique<QualityBackend>(c.software, asked));
        // Cheap changes only (fog): the buffers stay as they are.
        AutoQuality::SetQualityLevel(world, c.level, false);
        EXPECT_EQ(asked, untouched);
        // The level is the same as in the call above, so the flag alone decides whether the
        // backend is asked for new buffers.
        AutoQuality::SetQualityLevel(world, c.level, true);
        EXPECT_EQ(asked, c.picture);
    }
    AutoQuality::Reset();
}

} // namespace
} // namespace crowdrig
