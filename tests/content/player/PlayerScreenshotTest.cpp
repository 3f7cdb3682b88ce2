/*
 * Plays the start of a level in a real window and takes pictures of it: the character seen by the
 * build camera, the vehicle after parts were dragged onto it, and the view of the playing camera.
 * The order matters, as the parts exist only once the stage has loaded and the drags need the size
 * of a captured frame. Besides the files it checks how many parts were placed and in which half of
 * the picture the character shows. Without a window it skips itself.
 */
#include "PlayerContentFixture.h"
#include "content/vehicle/VehicleContent.h"
#include "game/vehicle/VehicleParts.h"

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/ScreenshotWindow.h"

namespace crowdrig {
namespace {

class PlayerScreenshot : public PlayerContentFixture {};

/// What the player sees while building: the character in its vehicle from the build camera, on
/// the meadow road, under the game's sky.
TEST_F(PlayerScreenshot, TheCharacterInItsVehicleFromTheBuildCamera) {
    test::ScreenshotWindow screen;
    if (!screen.IsOpen()) {
        GTEST_SKIP() << screen.Error();
    }
    // Made here and not in the fixture because its configuration needs the drawable size of the
    // opened window.
    World world(test::ScreenConfig(screen.GetWindow().DrawableSize()));
    GameWorld::Binding binding(world);
    Build(world);
    // The build area rides on the vehicle, as in the game.
    EXPECT_TRUE(LoadVehiclePartSets(world, std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets").empty());
    RegisterVehicleTemplates(world);
    BuildVehicleInMainScene(world);
    RenderSystem& render = screen.AddRenderSystem(world);
    RenderSettings& look = render.Settings();
    test::ApplyMeadowSky(look);
    look.lightDirection = glm::normalize(Vec3(0.35f, -1.0f, 0.55f));
    look.lightColor = Color::FromHex(0xFFF4E0);
    look.lightIntensity = 0.75f;
    look.ambientColor = Color::FromHex(0x6F8096);
    look.fogEnabled = true;
    look.fogColor = Color::FromHex(0xCDEBFF);
    look.fogStart = 45;
    look.fogEnd = 170;

    SceneObject& ground = world.CreateObject("Ground");
    ground.AddComponent<MeshRenderer>(MeshBuilder::Plane({80, 400}),
                                      std::make_shared<Material>(Color::FromHex(0x9BDB6F)));
    SceneObject& road = world.CreateObject("Road");
    // Raised by 0.01 so that road and ground do not share a plane and flicker through each other.
    // At 240 long and centred on 100 it runs from -20 to 220.
    road.GetTransform().SetPosition({0, 0.01f, 100});
    road.AddComponent<MeshRenderer>(MeshBuilder::Plane({8, 240}),
                                    std::make_shared<Material>(Color::FromHex(0xF2E3C4)));
    // The road is 8 wide, so it ends at 4 on each side. An edge 0.4 wide centred at 4.2 covers 4.0
    // to 4.4 and meets it without a gap.
    for (float side : {-4.2f, 4.2f}) {
        SceneObject& edge = world.CreateObject("Edge");
        edge.GetTransform().SetPosition({side, 0.1f, 100});
        edge.AddComponent<MeshRenderer>(MeshBuilder::Box({0.4f, 0.2f, 240}),
                                        std::make_shared<Material>(Color::FromHex(0x6FB04A)));
    }

    world.Tick();
    InGameEvents::Trigger(GameEventType::StageLoaded);
    render.SetCaptureFrames(true);
    world.TickSeconds(0.6f);
    const auto file = test::ScreenshotWindow::ShotFile("player-build-camera.png");
    render.RequestScreenshot(file);
    world.Tick();
    // The size is used below to turn world positions into pixels, so an empty capture has to stop
    // the test here.
    ASSERT_GT(render.CapturedSize().x, 0);
    EXPECT_TRUE(std::filesystem::exists(file));

    // A few parts dragged onto the cells round the cockpit, by the finger.
    SceneObject* player = world.FindWithTag(TagName::PLAYER);
    ASSERT_NE(player, nullptr);
    SceneObject* parts = player->FindChild("GeneratedParts");
    ASSERT_NE(parts, nullptr);
    const Camera* eye = RenderSystem::ScreenCamera(world);
    ASSERT_NE(eye, nullptr);
    const Vec2 picture = render.CapturedSize();
    const Vec3 base = player->FindChild(PLAYER_VEHICLE_NAME)->GetTransform().Position();
    // Offsets from the vehicle's position, all beside or ahead of the cockpit; the cell at zero is
    // left out.
    const Vec3 cells[] = {{0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 0, 2}, {-1, 0, 1}, {1, 0, 1}};
    // A copy, so the loop keeps its parts and their order even if a drag moves one to another
    // parent.
    std::vector<SceneObject*> supply(parts->Children().begin(), parts->Children().end());
    for (size_t i = 0; i < supply.size() && i < std::size(cells); ++i) {
        // Projected anew for each part, just before its drag, so the start point fits where the
        // part is now.
        const Vec3 from = eye->WorldToScreenPoint(supply[i]->GetTransform().Position(), picture);
        const Vec3 to = eye->WorldToScreenPoint(base + cells[i], picture);
        pointer->Drag({from.x, from.y}, {to.x, to.y}, 12);
        pointer->Wait(20);
        test::RunFinger(world, *pointer);
    }
    world.TickSeconds(1.0f);
    int placed = 0;
    for (VehicleParts* part : parts->GetComponentsInChildren<VehicleParts>()) {
        placed += part->IsPlaced() ? 1 : 0;
    }
    // Six cells are tried at most, so up to two drags may miss their cell.
    EXPECT_GE(placed, 4);
    // Uses the same path again, so the picture that remains shows the vehicle with its parts.
    render.RequestScreenshot(file);
    world.Tick();

    // The character's yellow shows in the lower half of the picture, where the grid goes.
    const int width = static_cast<int>(render.CapturedSize().x);
    const int height = static_cast<int>(render.CapturedSize().y);
    int yellowLow = 0;
    int yellowHigh = 0;
    // Samples every second pixel both ways, a quarter of the picture. Rows count from the bottom:
    // at a height of 960, rows 0 to 478 are the lower half and 480 to 958 the upper.
    for (int y = 0; y < height; y += 2) {
        for (int x = 0; x < width; x += 2) {
            const Color c = render.CapturedPixel(x, y);
            if (c.r > 0.8f && c.g > 0.6f && c.b < 0.35f) {
                (y < height / 2 ? yellowLow : yellowHigh) += 1;
            }
        }
    }
    EXPECT_GT(yellowLow, 50);
    EXPECT_EQ(yellowHigh, 0);

    // After the start the playing camera has taken over, behind and above the vehicle.
    InGameEvents::Trigger(GameEventType::LevelStartButtonPressed);
    world.TickSeconds(1.0f);
    const auto playing = test::ScreenshotWindow::ShotFile("player-playing-camera.png");
    render.RequestScreenshot(playing);
    world.Tick();
    EXPECT_TRUE(std::filesystem::exists(playing));
}

} // namespace
} // namespace crowdrig
