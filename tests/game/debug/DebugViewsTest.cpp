/*
 * Works the controls of the debug window's UI, camera and object views and checks that each change
 * arrives in two places: in the scene and in the static DebugWindow::EditingSettings. The reset
 * buttons have to bring both back, and loading a preset has to replace edits that were not stored.
 * Opening the window comes first in these tests, since it fills the settings and syncs the
 * controls. The last test checks a colour's text form without any window.
 */
#include "tests/game/debug/DebugFixture.h"

#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/debug/DebugColorPreviewButton.h"

namespace crowdrig {
namespace {

// The enum value is the index, so the fixture's toggles have to stand in the order of
// DebugUIElement.
Toggle& ElementToggle(DebugFixture& f, DebugUIElement e) {
    return *f.elementToggles[static_cast<size_t>(e)];
}

TEST(DebugUIView, MasterToggleHidesEveryGovernedObjectAndLocksTheOtherToggles) {
    DebugFixture f;
    f.OpenWindow();
    // One element is off before the master is used. This is what later tells "restore each
    // element's own state" from "show everything".
    ElementToggle(f, DebugUIElement::Coin).SetIsOn(false);
    ASSERT_FALSE(f.coinViews[0]->IsActiveSelf());
    ASSERT_TRUE(f.settingsButton->IsActiveSelf());

    f.allToggle->SetIsOn(false);
    EXPECT_FALSE(DebugWindow::EditingSettings.Get().ShowAllUI);
    // The coin element governs two objects, so both of them are checked.
    for (SceneObject* o : {f.settingsButton, f.coinViews[0], f.coinViews[1], f.failWindow}) {
        EXPECT_FALSE(o->IsActiveSelf()) << o->Name();
    }
    for (Toggle* t : f.elementToggles) {
        EXPECT_FALSE(t->Interactable());
    }
    // Each element keeps its own stored switch while the master is off.
    EXPECT_TRUE(DebugWindow::EditingSettings.Get().ShowSettingsButton);
    EXPECT_FALSE(DebugWindow::EditingSettings.Get().ShowCoin);
    EXPECT_TRUE(DebugWindow::EditingSettings.Get().ShowFailUI);

    // Turning the master on shows just the elements whose own switch is on: the settings button
    // and the fail window return, the coin does not.
    f.allToggle->SetIsOn(true);
    EXPECT_TRUE(f.settingsButton->IsActiveSelf());
    EXPECT_TRUE(f.failWindow->IsActiveSelf());
    EXPECT_FALSE(f.coinViews[0]->IsActiveSelf());
    for (Toggle* t : f.elementToggles) {
        EXPECT_TRUE(t->Interactable());
    }

    f.uiView->OnClickResetButton();
    EXPECT_TRUE(f.coinViews[1]->IsActiveSelf());
    EXPECT_TRUE(DebugWindow::EditingSettings.Get().ShowCoin);
}

TEST(DebugUIView, EveryToggleStoresIntoItsOwnField) {
    DebugFixture f;
    f.OpenWindow();
    for (size_t i = 0; i < DEBUG_UI_ELEMENT_COUNT; ++i) {
        const auto e = static_cast<DebugUIElement>(i);
        SCOPED_TRACE(i);
        // Taken anew in each round because the toggles are not switched back: in the third round,
        // two fields are already off on both sides.
        const DebugSettings before = DebugWindow::EditingSettings;
        ElementToggle(f, e).SetIsOn(false);
        DebugSettings expected = before;
        // FieldOf gives a pointer to the member that belongs to the element. As the whole settings
        // are compared, a toggle that wrote to a wrong field, or to a second one, would fail here.
        expected.*DebugUIView::FieldOf(e) = false;
        EXPECT_EQ(DebugWindow::EditingSettings.Get(), expected);
    }
}

TEST(DebugCameraView, SlidersApplyToThePlayingCameraAndWriteTheirLabels) {
    DebugFixture f;
    f.OpenWindow();
    // Labels carry one decimal, and they show the value the slider accepted: 130 is held to 120
    // and written as "120.0".
    const struct {
        DebugCameraSlider slider;
        float value;
        const char* label;
    } cases[] = {
        {DebugCameraSlider::RotX, 52.3f, "52.3"}, {DebugCameraSlider::RotY, -30, "-30.0"},
        {DebugCameraSlider::DampingX, 3, "3.0"},  {DebugCameraSlider::DampingY, 4.5f, "4.5"},
        {DebugCameraSlider::DampingZ, 0, "0.0"},  {DebugCameraSlider::FOV, 130, "120.0"},
    };
    for (const auto& c : cases) {
        f.sliders[static_cast<size_t>(c.slider)]->SetValue(c.value);
        EXPECT_EQ(f.labels[static_cast<size_t>(c.slider)]->GetText(), c.label);
    }
    const Vec3 euler = f.playingCam->Owner().GetTransform().LocalEulerAngles();
    EXPECT_NEAR(euler.x, 52.3f, 1e-3);
    // The transform reports angles from 0 up to 360, so the yaw of -30 reads as 330, while the
    // settings keep -30.
    EXPECT_NEAR(euler.y, 330, 1e-3);
    EXPECT_NEAR(euler.z, 0, 1e-3);
    EXPECT_EQ(f.framing->Damping(), Vec3(3, 4.5f, 0));
    EXPECT_FLOAT_EQ(f.playingCam->FieldOfView(), 120);
    // A reference and not a copy, so the checks after the shake toggle and the resets read the
    // current values through it.
    const DebugSettings& s = DebugWindow::EditingSettings;
    EXPECT_FLOAT_EQ(s.PlayingCamRotX, 52.3f);
    EXPECT_FLOAT_EQ(s.PlayingCamRotY, -30);
    EXPECT_FLOAT_EQ(s.PlayingCamDampingY, 4.5f);
    EXPECT_FLOAT_EQ(s.PlayingCamFOV, 120);

    f.shakeToggle->SetIsOn(false);
    EXPECT_FALSE(f.shake->IsEnabled());
    EXPECT_FALSE(s.EnableCamShake);

    // Resets go back to what the camera had when it was bound (the yaw held to its range).
    f.camera->OnClickResetShakeButton();
    f.camera->OnClickResetRotButton();
    f.camera->OnClickResetDampButton();
    f.camera->OnClickResetFOVButton();
    EXPECT_TRUE(f.shake->IsEnabled());
    EXPECT_NEAR(f.playingCam->Owner().GetTransform().LocalEulerAngles().x, 35, 1e-3);
    EXPECT_FLOAT_EQ(s.PlayingCamRotY, 180);
    // These are the damping values the camera had at binding, not the 3, 4.5 and 0 set above.
    EXPECT_EQ(f.framing->Damping(), Vec3(0.5f, 1.5f, 2.5f));
    EXPECT_FLOAT_EQ(f.playingCam->FieldOfView(), 55);
    EXPECT_EQ(f.labels[static_cast<size_t>(DebugCameraSlider::FOV)]->GetText(), "55.0");
}

TEST(DebugCameraView, OpeningBeforeTheCamerasAreBoundKeepsTheCameraAsItIs) {
    DebugFixture f;
    // Calls the window directly, because the fixture's OpenWindow would also let the cameras be
    // bound.
    f.window->WindowWillAppear(); // no SuccessCameraInit yet
    const DebugSettings& stored = f.Presets().GetDebugPreset("Default");
    // With no camera bound, the shake is stored as off, whereas an opening after the binding
    // stores it as on. The field of view already has the camera's 55.
    EXPECT_FALSE(stored.EnableCamShake);
    EXPECT_FLOAT_EQ(stored.PlayingCamFOV, 55);
    EXPECT_FLOAT_EQ(f.playingCam->FieldOfView(), 55);
    // Opening syncs the views, and that sync must not push values onto a camera that has not been
    // bound.
    EXPECT_EQ(f.framing->Damping(), Vec3(0.5f, 1.5f, 2.5f));
}

TEST(DebugObjectView, FogAndEnvironmentTogglesApplyToTheScene) {
    DebugFixture f;
    // The fog is a setting of the render system, so the test adds one to the world, with a null
    // backend in place of a real one.
    RenderSystem& render = WorldBuilder(f.world).Render(std::make_unique<NullRenderBackend>());
    // Switched on before the opening, so that turning the toggle off has an effect to observe.
    render.Settings().fogEnabled = true;
    f.OpenWindow();
    f.fogToggle->SetIsOn(false);
    EXPECT_FALSE(render.Settings().fogEnabled);
    EXPECT_FALSE(DebugWindow::EditingSettings.Get().EnableFog);
    f.envToggle->SetIsOn(false);
    EXPECT_FALSE(f.envRoot->IsActiveSelf());
    EXPECT_FALSE(DebugWindow::EditingSettings.Get().ShowEnv);
    f.object->OnClickResetEnvButton();
    EXPECT_TRUE(f.envRoot->IsActiveSelf());
    EXPECT_TRUE(DebugWindow::EditingSettings.Get().ShowEnv);

    // A preset kept with the fog off brings it back off when it is loaded again.
    f.presetName->SetText("NoFog");
    f.general->OnClickCreatePresetButton();
    f.fogToggle->SetIsOn(true);
    ASSERT_TRUE(render.Settings().fogEnabled);
    // Creating "NoFog" made it the current preset, so this load drops the later, unsaved fog edit
    // and moves the toggle back as well.
    f.window->LoadCurrentPreset();
    EXPECT_FALSE(render.Settings().fogEnabled);
    EXPECT_FALSE(f.fogToggle->IsOn());
}

TEST(DebugColorPreviewButton, HexTextIsSixUpperCaseDigits) {
    EXPECT_EQ(DebugColorPreviewButton::HexText(Color{1, 0, 0, 1}), "FF0000");
    // The alpha of 0.2 leaves no trace in the text: six digits, two for each of red, green and
    // blue.
    EXPECT_EQ(DebugColorPreviewButton::HexText(Color::FromHex(0x5EB8FF, 0.2f)), "5EB8FF");
}

} // namespace
} // namespace crowdrig
