#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/DebugEventType.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/save/DebugSettings.h"

#include <array>
#include <cstddef>

namespace crowdrig {

class Button;
class CameraShake;
class FramingFollow;
class Slider;
class Text;
class Toggle;
class VirtualCamera;

/// The camera view's sliders, in the order they are set.
enum class DebugCameraSlider : int32_t {
    RotX = 0,
    RotY = 1,
    DampingX = 2,
    DampingY = 3,
    DampingZ = 4,
    FOV = 5
};
inline constexpr size_t DEBUG_CAMERA_SLIDER_COUNT = 6;

/// The Camera tab: shake on or off, and the playing camera's angle, follow damping and field of
/// view. Its defaults are the playing camera's own values, recorded once the cameras are bound.
class DebugCameraView final : public Component,
                              public IEventSubscribable<GameEventType>,
                              public IEventSubscribable<DebugEventType> {
public:
    /// Range of each slider.
    static float MinOf(DebugCameraSlider slider);
    static float MaxOf(DebugCameraSlider slider);
    static float DebugSettings::*FieldOf(DebugCameraSlider slider);

    void SetShakeToggle(Toggle* toggle);
    void SetSlider(DebugCameraSlider which, Slider* slider, Text* valueLabel);
    /// The playing virtual camera; its framing follow component is taken from the same object.
    void SetPlayingCam(VirtualCamera* camera);
    void SetImpulseSource(CameraShake* shake);
    void SetResetButtons(Button* shake, Button* rotation, Button* damping, Button* fieldOfView);
    Slider* GetSlider(DebugCameraSlider which) const;

    void SyncSettings();
    void OnEnableShakeToggleChanged(bool isOn);
    void OnPlayingCamRotXSliderChanged(float value);
    void OnPlayingCamRotYSliderChanged(float value);
    void OnPlayingCamDampXSliderChanged(float value);
    void OnPlayingCamDampYSliderChanged(float value);
    void OnPlayingCamDampZSliderChanged(float value);
    void OnPlayingCamFOVSliderChanged(float value);
    void OnClickResetShakeButton();
    void OnClickResetRotButton();
    void OnClickResetDampButton();
    void OnClickResetFOVButton();

    void OnCreate() override;
    void OnRemove() override;
    void OnTriggerEvent(GameEventType eventType) override;
    void OnTriggerEvent(DebugEventType eventType) override;

private:
    /// Angles, damping and field of view as the playing camera has them now.
    void RecordCameraDefaults();
    void StoreAndLabel(DebugCameraSlider which, float value);
    void ResetSlider(DebugCameraSlider which, float value);

    Handle<Toggle> _enableShakeToggle;
    std::array<Handle<Slider>, DEBUG_CAMERA_SLIDER_COUNT> _sliders;
    std::array<Handle<Text>, DEBUG_CAMERA_SLIDER_COUNT> _labels;
    Handle<CameraShake> _playingCamImpulseSource;
    Handle<VirtualCamera> _playingCam;
    Handle<FramingFollow> _playingCamFramTransposer;
    std::array<Handle<Button>, 4> _resetButtons;

    bool _cameraDefaultsRecorded = false;
    bool _defaultEnableShake = false;
    float _defaultPlayingCamRotX = 0;
    float _defaultPlayingCamRotY = 0;
    float _defaultPlayingCamDampingX = 0;
    float _defaultPlayingCamDampingY = 0;
    float _defaultPlayingCamDampingZ = 0;
    float _defaultPlayingCamFOV = 0;
};

} // namespace crowdrig
