/*
 * Draws a build area with five placed parts in a window, saves the picture and probes one pixel of
 * it. The parts are placed by simulated drags, so the picture shows what a player could build.
 * Where no window can be opened the test is skipped, not failed.
 */
#include "BuildAreaFixture.h"

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/vehicle/VehicleParts.h"
#include "tests/support/ScreenshotWindow.h"

#include <gtest/gtest.h>

namespace crowdrig::test {
namespace {

TEST(BuildAreaScreenshot, PlacedPartsOnTheGrid) {
    test::ScreenshotWindow screen;
    if (!screen.IsOpen()) {
        GTEST_SKIP() << screen.Error();
    }
    BuildAreaFixture f(
        "[\"Cannon\", \"Cannon\", \"Multi_2\", \"Multi_3\", \"Multi_5\", \"Add_1\", \"Add_1\"]");
    RenderSystem& render = screen.AddRenderSystem(f.world);
    RenderSettings& look = render.Settings();
    test::ApplyMeadowSky(look);
    look.ambientColor = Color::FromHex(0x8FA8C8);
    look.lightColor = Color::FromHex(0xFFF3E0);
    look.lightIntensity = 0.9f;
    SceneObject& ground = f.world.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.12f, 0});
    ground.AddComponent<MeshRenderer>(MeshBuilder::Plane({40, 60}),
                                      std::make_shared<Material>(Color::FromHex(0x9BDB6F)));

    // The order matters, since a part is taken only next to the base or a placed part: the cannon
    // on (0, 1) touches the base and the later parts touch earlier ones.
    f.Drag(f.Supply(VehiclePartsType::Cannon), f.Cell(0, 1));
    f.Drag(f.Supply(VehiclePartsType::Multi_3), f.Cell(0, 2));
    f.Drag(f.Supply(VehiclePartsType::Add_1), f.Cell(-1, 1));
    f.Drag(f.Supply(VehiclePartsType::Cannon), f.Cell(1, 2));
    f.Drag(f.Supply(VehiclePartsType::Multi_5), f.Cell(1, 1));
    int placed = 0;
    for (const SupplyPartInfo& p : f.area->SupplyParts()) {
        placed += p.placed;
    }
    // Seven parts are supplied and five dragged; a refused drop shows here, before the picture is
    // taken.
    ASSERT_EQ(placed, 5);

    render.SetCaptureFrames(true);
    f.world.TickSeconds(1.2f);
    const auto file = test::ScreenshotWindow::ShotFile("build-area-placed-parts.png");
    render.RequestScreenshot(file);
    f.world.Tick();
    ASSERT_GT(render.CapturedSize().x, 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    // The x5 part's orange reads on screen where the part stands.
    const Vec2 size = render.CapturedSize();
    // ScreenOf answers in fixture screen units, so the point is scaled to the captured size: at
    // twice the width, x 100 becomes 200.
    const Vec2 at = f.ScreenOf(f.Cell(1, 1) + Vec3(0, 0.58f, 0)) * (size / f.Screen());
    const Color c = render.CapturedPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    // The ground's own hex colour has red only about 0.17 above blue, so bare ground would fall
    // short of the 0.3 margin.
    EXPECT_GT(c.r, c.b + 0.3f) << c.r << " " << c.g << " " << c.b;
}

} // namespace
} // namespace crowdrig::test
