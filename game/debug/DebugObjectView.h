/*
 * Listens for debug events and holds handles to the tab's controls and the environment root, along
 * with four default colours. The control setters belong before OnCreate, which binds the controls
 * that are present at that moment. SetEnvRoot and SetDefaultColors can also come later, since
 * their values are read when a toggle changes or a defaults event arrives.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "game/core/DebugEventType.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace crowdrig {

class Button;
class ColorPicker;
class DebugColorPreviewButton;
class SceneObject;
class Toggle;

/// The Object tab: scene fog and the environment objects. The sky and fog colours are kept in
/// presets but not applied.
class DebugObjectView final : public Component,
                              public IEventSubscribable<GameEventType>,
                              public IEventSubscribable<DebugEventType> {
public:
    // Seconds from OnStart to the first attempt to sync.
    static constexpr float START_SYNC_DELAY = 0.3f;

    void SetColorPicker(ColorPicker* picker, Button* closePickerButton);
    void SetColorButtons(DebugColorPreviewButton* skyBoxTop, DebugColorPreviewButton* skyBoxEquator,
                         DebugColorPreviewButton* skyBoxBottom, DebugColorPreviewButton* fog);
    void SetToggles(Toggle* enableFog, Toggle* showEnv, Button* resetEnvButton);
    /// The root of the environment objects the Show Env toggle switches.
    void SetEnvRoot(SceneObject* envRoot) { _envRoot = envRoot; }
    void SetDefaultColors(const Color& skyBoxTop, const Color& skyBoxEquator, const Color& skyBoxBottom,
                          const Color& fog);

    // Setting the toggles runs their handlers, so a call changes the scene as well as the
    // controls.
    void SyncSettings();
    void OnEnableFogToggleChanged(bool isOn);
    void OnShowEnvToggleChanged(bool isOn);
    void OnClickResetEnvButton();
    void OnClickClosePickerButton();

    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;
    // Game events change nothing in this tab; only the debug events below are acted on.
    void OnTriggerEvent(GameEventType) override {}
    void OnTriggerEvent(DebugEventType eventType) override;

private:
    Handle<ColorPicker> _colorPicker;
    Handle<Button> _closePickerButton;
    Handle<DebugColorPreviewButton> _skyBoxTopColorButton;
    Handle<DebugColorPreviewButton> _skyBoxEquatorColorButton;
    Handle<DebugColorPreviewButton> _skyBoxBottomColorButton;
    Handle<DebugColorPreviewButton> _fogColorButton;
    Handle<Toggle> _enableFogToggle;
    Handle<Toggle> _showEnvToggle;
    Handle<Button> _resetEnvButton;
    // While this is unset, the Show Env toggle only records its setting.
    Handle<SceneObject> _envRoot;
    // These four hold unless SetDefaultColors replaces them, and enter the edited settings on
    // NeedsDefaultValues.
    Color _defaultSkyboxTopColor = Color::FromHex(0x5EB8FF);
    Color _defaultSkyboxEquatorColor = Color::FromHex(0xCDEBFF);
    Color _defaultSkyboxBottomColor = Color::FromHex(0xFFF4E0);
    Color _defaultFogColor = Color::FromHex(0xD4ECFF);
};

} // namespace crowdrig
