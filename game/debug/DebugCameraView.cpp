/*
 * Links the debug sliders and shake toggle to the playing camera in both directions. A control's
 * change event runs a handler that stores the value in the shared editing settings and applies it
 * to the camera; SyncSettings goes the other way, setting the controls from those settings and
 * leaving the rest to the same handlers. Resets also work by moving the controls. The defaults are
 * read from the camera when it reports ready, or when the debug window asks for them first.
 * Controls and reset buttons must be set before OnCreate, which wires them.
 */
#include "game/debug/DebugCameraView.h"

#include "engine/camera/CameraShake.h"
#include "engine/camera/FramingFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/debug/DebugControlBinding.h"
#include "game/debug/DebugWindow.h"

#include <fmt/format.h>

namespace crowdrig {

namespace {

// Ties a slider to its limits, to the settings field it edits and to the handler that applies its
// value, so loops can treat all sliders alike.
struct SliderRange {
    float min;
    float max;
    float DebugSettings::*field;
    void (DebugCameraView::*handler)(float);
};

// Rows must stay in the order of DebugCameraSlider, since the enum value is the index: DampingX is
// 2 and reads the third row. A row out of place would wire a slider to another one's field and
// handler.
constexpr SliderRange SLIDERS[DEBUG_CAMERA_SLIDER_COUNT] = {
    {0, 90, &DebugSettings::PlayingCamRotX, &DebugCameraView::OnPlayingCamRotXSliderChanged},
    {-180, 180, &DebugSettings::PlayingCamRotY, &DebugCameraView::OnPlayingCamRotYSliderChanged},
    {0, 10, &DebugSettings::PlayingCamDampingX, &DebugCameraView::OnPlayingCamDampXSliderChanged},
    {0, 10, &DebugSettings::PlayingCamDampingY, &DebugCameraView::OnPlayingCamDampYSliderChanged},
    {0, 10, &DebugSettings::PlayingCamDampingZ, &DebugCameraView::OnPlayingCamDampZSliderChanged},
    {0, 120, &DebugSettings::PlayingCamFOV, &DebugCameraView::OnPlayingCamFOVSliderChanged},
};

const SliderRange& RangeOf(DebugCameraSlider slider) {
    return SLIDERS[static_cast<size_t>(slider)];
}

} // namespace

float DebugCameraView::MinOf(DebugCameraSlider slider) {
    return RangeOf(slider).min;
}

float DebugCameraView::MaxOf(DebugCameraSlider slider) {
    return RangeOf(slider).max;
}

// Returns a pointer to a member, not a value; the caller applies it to a settings object with the
// .* operator.
float DebugSettings::*DebugCameraView::FieldOf(DebugCameraSlider slider) {
    return RangeOf(slider).field;
}

void DebugCameraView::SetShakeToggle(Toggle* toggle) {
    _enableShakeToggle = toggle;
}

void DebugCameraView::SetSlider(DebugCameraSlider which, Slider* slider, Text* valueLabel) {
    _sliders[static_cast<size_t>(which)] = slider;
    _labels[static_cast<size_t>(which)] = valueLabel;
}

void DebugCameraView::SetPlayingCam(VirtualCamera* camera) {
    _playingCam = camera;
    // A null camera clears the framing handle too, so the damping handlers do not keep changing
    // the previous camera.
    _playingCamFramTransposer = camera != nullptr ? camera->Owner().GetComponent<FramingFollow>() : nullptr;
}

void DebugCameraView::SetImpulseSource(CameraShake* shake) {
    _playingCamImpulseSource = shake;
}

void DebugCameraView::SetResetButtons(Button* shake, Button* rotation, Button* damping, Button* fieldOfView) {
    // This order must match the resets array in OnCreate, which pairs buttons and handlers by
    // index.
    _resetButtons = {shake, rotation, damping, fieldOfView};
}

Slider* DebugCameraView::GetSlider(DebugCameraSlider which) const {
    return _sliders[static_cast<size_t>(which)].Get();
}

void DebugCameraView::OnCreate() {
    InGameEvents::Subscribe(this);
    if (VirtualCamera* camera = _playingCam.Get()) {
        // Looked up again because the framing component may have been added to the camera's object
        // after SetPlayingCam ran.
        _playingCamFramTransposer = camera->Owner().GetComponent<FramingFollow>();
    }
    if (Toggle* shake = _enableShakeToggle.Get()) {
        BindToView(shake->ValueChangedEvent(), *this, &DebugCameraView::OnEnableShakeToggleChanged);
    }
    for (size_t i = 0; i < DEBUG_CAMERA_SLIDER_COUNT; ++i) {
        // Controls that were not set are skipped, so a view with only some of its sliders still
        // works.
        if (Slider* slider = _sliders[i].Get()) {
            BindToView(slider->ValueChangedEvent(), *this, SLIDERS[i].handler);
        }
    }
    void (DebugCameraView::*const resets[])() = {
        &DebugCameraView::OnClickResetShakeButton, &DebugCameraView::OnClickResetRotButton,
        &DebugCameraView::OnClickResetDampButton, &DebugCameraView::OnClickResetFOVButton};
    for (size_t i = 0; i < _resetButtons.size(); ++i) {
        if (Button* button = _resetButtons[i].Get()) {
            BindToView(button->ClickEvent(), *this, resets[i]);
        }
    }
}

void DebugCameraView::OnRemove() {
    InGameEvents::Dispose(this);
}

void DebugCameraView::OnTriggerEvent(GameEventType eventType) {
    if (eventType != GameEventType::SuccessCameraInit) {
        return;
    }
    // The shake default is not read from the camera: it is false until this event and true from
    // then on.
    _defaultEnableShake = true;
    RecordCameraDefaults();
    // Settings already being edited are pushed through the controls, so the newly bound camera
    // takes them on. The defaults are recorded before this, as the sync changes the camera they
    // are read from.
    if (DebugWindow::HasEditingSettings) {
        SyncSettings();
    }
}

void DebugCameraView::OnTriggerEvent(DebugEventType eventType) {
    DebugSettings& settings = DebugWindow::EditingSettings.Get();
    switch (eventType) {
    case DebugEventType::NeedsDefaultValues:
        // Opened before the cameras were bound: take the camera as it stands rather than zeros,
        // which would leave the playing camera with no field of view.
        if (!_cameraDefaultsRecorded) {
            RecordCameraDefaults();
        }
        settings.EnableCamShake = _defaultEnableShake;
        settings.PlayingCamRotX = _defaultPlayingCamRotX;
        settings.PlayingCamRotY = _defaultPlayingCamRotY;
        settings.PlayingCamDampingX = _defaultPlayingCamDampingX;
        settings.PlayingCamDampingY = _defaultPlayingCamDampingY;
        settings.PlayingCamDampingZ = _defaultPlayingCamDampingZ;
        settings.PlayingCamFOV = _defaultPlayingCamFOV;
        break;
    case DebugEventType::NeedsSyncSettings:
        SyncSettings();
        break;
    default:
        break;
    }
}

void DebugCameraView::RecordCameraDefaults() {
    if (VirtualCamera* camera = _playingCam.Get()) {
        // Set only when a camera was found, so after a failed attempt the next request for
        // defaults tries again.
        _cameraDefaultsRecorded = true;
        const Vec3 euler = camera->Owner().GetTransform().LocalEulerAngles();
        _defaultPlayingCamRotX = euler.x;
        _defaultPlayingCamRotY = euler.y;
        _defaultPlayingCamFOV = camera->FieldOfView();
    } else {
        Logger::Warning("DebugCameraView: no playing camera to take the defaults from");
    }
    // Damping lives on a separate component; without one the damping defaults keep their previous
    // values.
    if (FramingFollow* framing = _playingCamFramTransposer.Get()) {
        _defaultPlayingCamDampingX = framing->DampingX();
        _defaultPlayingCamDampingY = framing->DampingY();
        _defaultPlayingCamDampingZ = framing->DampingZ();
    }
}

void DebugCameraView::SyncSettings() {
    Logger::Info("DEBUG CAMERA VIEW --> Sync Settings");
    const DebugSettings settings = DebugWindow::EditingSettings; // the handlers below write into it
    if (Toggle* shake = _enableShakeToggle.Get()) {
        shake->SetIsOn(settings.EnableCamShake);
    }
    for (size_t i = 0; i < DEBUG_CAMERA_SLIDER_COUNT; ++i) {
        if (Slider* slider = _sliders[i].Get()) {
            // The limits go in before the value, so that it is set against the slider's own range,
            // such as -180 to 180 for RotY.
            slider->SetMinValue(SLIDERS[i].min);
            slider->SetMaxValue(SLIDERS[i].max);
            slider->SetValue(settings.*SLIDERS[i].field);
        }
    }
}

void DebugCameraView::OnEnableShakeToggleChanged(bool isOn) {
    // The setting is stored even when no shake component is bound, so a later sync can still apply
    // it.
    DebugWindow::EditingSettings.Get().EnableCamShake = isOn;
    if (CameraShake* shake = _playingCamImpulseSource.Get()) {
        shake->SetEnabled(isOn);
    }
}

// The common first step of the slider handlers. The stored value keeps its full precision while
// the label shows one decimal: 12.34 is stored as it is and shown as "12.3".
void DebugCameraView::StoreAndLabel(DebugCameraSlider which, float value) {
    DebugWindow::EditingSettings.Get().*FieldOf(which) = value;
    if (Text* label = _labels[static_cast<size_t>(which)].Get()) {
        label->SetText(fmt::format("{:.1f}", value));
    }
}

void DebugCameraView::OnPlayingCamRotXSliderChanged(float value) {
    StoreAndLabel(DebugCameraSlider::RotX, value);
    if (VirtualCamera* camera = _playingCam.Get()) {
        Transform& t = camera->Owner().GetTransform();
        // The current angles are read back so that changing X leaves Y and Z as they are.
        const Vec3 euler = t.LocalEulerAngles();
        t.SetLocalEulerAngles({value, euler.y, euler.z});
    }
}

void DebugCameraView::OnPlayingCamRotYSliderChanged(float value) {
    StoreAndLabel(DebugCameraSlider::RotY, value);
    if (VirtualCamera* camera = _playingCam.Get()) {
        Transform& t = camera->Owner().GetTransform();
        // As with X, the two other angles are carried over; the RotX slider has its own handler
        // for the first one.
        const Vec3 euler = t.LocalEulerAngles();
        t.SetLocalEulerAngles({euler.x, value, euler.z});
    }
}

// The damping handlers act on the framing component, not the camera; without one the value is
// still stored and labelled.
void DebugCameraView::OnPlayingCamDampXSliderChanged(float value) {
    StoreAndLabel(DebugCameraSlider::DampingX, value);
    if (FramingFollow* framing = _playingCamFramTransposer.Get()) {
        framing->SetDampingX(value);
    }
}

void DebugCameraView::OnPlayingCamDampYSliderChanged(float value) {
    StoreAndLabel(DebugCameraSlider::DampingY, value);
    if (FramingFollow* framing = _playingCamFramTransposer.Get()) {
        framing->SetDampingY(value);
    }
}

void DebugCameraView::OnPlayingCamDampZSliderChanged(float value) {
    StoreAndLabel(DebugCameraSlider::DampingZ, value);
    if (FramingFollow* framing = _playingCamFramTransposer.Get()) {
        framing->SetDampingZ(value);
    }
}

void DebugCameraView::OnPlayingCamFOVSliderChanged(float value) {
    StoreAndLabel(DebugCameraSlider::FOV, value);
    if (VirtualCamera* camera = _playingCam.Get()) {
        // Applied directly to the camera, as the field of view is neither part of its transform
        // nor of the framing component.
        camera->SetFieldOfView(value);
    }
}

// Only moves the slider; its change event then stores, labels and applies the value. Without a
// slider nothing is reset, even if the camera is bound.
void DebugCameraView::ResetSlider(DebugCameraSlider which, float value) {
    if (Slider* slider = GetSlider(which)) {
        slider->SetValue(value);
    }
}

void DebugCameraView::OnClickResetShakeButton() {
    if (Toggle* shake = _enableShakeToggle.Get()) {
        shake->SetIsOn(_defaultEnableShake);
    }
}

// Resets X and Y as two separate changes, each keeping the angle the other has set. Z has no
// slider and is left alone.
void DebugCameraView::OnClickResetRotButton() {
    ResetSlider(DebugCameraSlider::RotX, _defaultPlayingCamRotX);
    ResetSlider(DebugCameraSlider::RotY, _defaultPlayingCamRotY);
}

void DebugCameraView::OnClickResetDampButton() {
    ResetSlider(DebugCameraSlider::DampingX, _defaultPlayingCamDampingX);
    ResetSlider(DebugCameraSlider::DampingY, _defaultPlayingCamDampingY);
    ResetSlider(DebugCameraSlider::DampingZ, _defaultPlayingCamDampingZ);
}

void DebugCameraView::OnClickResetFOVButton() {
    ResetSlider(DebugCameraSlider::FOV, _defaultPlayingCamFOV);
}

} // namespace crowdrig
