/*
 * Links the fog and environment toggles to both the scene and the debug settings being edited. A
 * toggle change runs its handler, which updates the scene and records the value in
 * DebugWindow::EditingSettings. SyncSettings goes the other way and sets the toggles from those
 * settings, so the same handlers also apply a preset. Colours take part only as stored values and
 * swatches. The controls must be set before OnCreate, where the handlers are attached.
 */
#include "game/debug/DebugObjectView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Toggle.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/debug/DebugColorPreviewButton.h"
#include "game/debug/DebugControlBinding.h"
#include "game/debug/DebugWindow.h"

namespace crowdrig {

void DebugObjectView::SetColorPicker(ColorPicker* picker, Button* closePickerButton) {
    _colorPicker = picker;
    _closePickerButton = closePickerButton;
}

void DebugObjectView::SetColorButtons(DebugColorPreviewButton* skyBoxTop,
                                      DebugColorPreviewButton* skyBoxEquator,
                                      DebugColorPreviewButton* skyBoxBottom, DebugColorPreviewButton* fog) {
    _skyBoxTopColorButton = skyBoxTop;
    _skyBoxEquatorColorButton = skyBoxEquator;
    _skyBoxBottomColorButton = skyBoxBottom;
    _fogColorButton = fog;
}

void DebugObjectView::SetToggles(Toggle* enableFog, Toggle* showEnv, Button* resetEnvButton) {
    _enableFogToggle = enableFog;
    _showEnvToggle = showEnv;
    _resetEnvButton = resetEnvButton;
}

// These colours reach the edited settings only at the next NeedsDefaultValues event; setting them
// changes neither the swatches nor the scene.
void DebugObjectView::SetDefaultColors(const Color& skyBoxTop, const Color& skyBoxEquator,
                                       const Color& skyBoxBottom, const Color& fog) {
    _defaultSkyboxTopColor = skyBoxTop;
    _defaultSkyboxEquatorColor = skyBoxEquator;
    _defaultSkyboxBottomColor = skyBoxBottom;
    _defaultFogColor = fog;
}

void DebugObjectView::OnCreate() {
    InGameEvents::Subscribe(this);
    if (ColorPicker* picker = _colorPicker.Get()) {
        picker->Owner().SetActive(false);
    }
    if (Toggle* fog = _enableFogToggle.Get()) {
        BindToView(fog->ValueChangedEvent(), *this, &DebugObjectView::OnEnableFogToggleChanged);
    }
    if (Toggle* env = _showEnvToggle.Get()) {
        BindToView(env->ValueChangedEvent(), *this, &DebugObjectView::OnShowEnvToggleChanged);
    }
    if (Button* reset = _resetEnvButton.Get()) {
        BindToView(reset->ClickEvent(), *this, &DebugObjectView::OnClickResetEnvButton);
    }
    if (Button* close = _closePickerButton.Get()) {
        BindToView(close->ClickEvent(), *this, &DebugObjectView::OnClickClosePickerButton);
    }
}

void DebugObjectView::OnStart() {
    // HasEditingSettings is checked once the 0.3 s have passed. Without settings by then, the
    // first sync comes from a NeedsSyncSettings event.
    ExecWithDelay(START_SYNC_DELAY, [this] {
        if (DebugWindow::HasEditingSettings) {
            SyncSettings();
        }
    });
}

void DebugObjectView::OnRemove() {
    // Ends the subscription made in OnCreate, so that a removed view is no longer notified.
    InGameEvents::Dispose(this);
}

void DebugObjectView::OnTriggerEvent(DebugEventType eventType) {
    DebugSettings& settings = DebugWindow::EditingSettings.Get();
    switch (eventType) {
    case DebugEventType::NeedsDefaultValues:
        // Only the shared settings are written here. The toggles, the swatches and the scene keep
        // their state until the next SyncSettings.
        settings.SkyBoxTopColor = _defaultSkyboxTopColor;
        settings.SkyBoxEquatorColor = _defaultSkyboxEquatorColor;
        settings.SkyBoxBottomColor = _defaultSkyboxBottomColor;
        settings.FogColor = _defaultFogColor;
        settings.EnableFog = true;
        settings.ShowEnv = true;
        break;
    case DebugEventType::NeedsSyncSettings:
        SyncSettings();
        break;
    default:
        break;
    }
}

void DebugObjectView::SyncSettings() {
    Logger::Info("DEBUG OBJECT VIEW --> Sync Settings");
    const DebugSettings settings = DebugWindow::EditingSettings; // the handlers below write into it
    // The fog switch is synced too: a preset with the fog off must bring the scene's fog back off.
    if (Toggle* fog = _enableFogToggle.Get()) {
        fog->SetIsOn(settings.EnableFog);
    }
    if (Toggle* env = _showEnvToggle.Get()) {
        env->SetIsOn(settings.ShowEnv);
    }
    // The stored colours are only shown; nothing applies them to the scene.
    const std::pair<DebugColorPreviewButton*, Color> swatches[] = {
        {_skyBoxTopColorButton.Get(), settings.SkyBoxTopColor},
        {_skyBoxEquatorColorButton.Get(), settings.SkyBoxEquatorColor},
        {_skyBoxBottomColorButton.Get(), settings.SkyBoxBottomColor},
        {_fogColorButton.Get(), settings.FogColor},
    };
    for (const auto& [button, color] : swatches) {
        if (button != nullptr) {
            button->SetColor(color);
        }
    }
}

void DebugObjectView::OnEnableFogToggleChanged(bool isOn) {
    if (auto* render = GetWorld().GetSystem<RenderSystem>()) {
        render->Settings().fogEnabled = isOn;
    }
    // Recorded even when there is no render system, so the edited settings still agree with the
    // toggle.
    DebugWindow::EditingSettings.Get().EnableFog = isOn;
}

void DebugObjectView::OnShowEnvToggleChanged(bool isOn) {
    // Without an environment root only the scene part is skipped; ShowEnv is still recorded below.
    if (SceneObject* env = _envRoot.Get()) {
        env->SetActive(isOn);
    }
    DebugWindow::EditingSettings.Get().ShowEnv = isOn;
}

void DebugObjectView::OnClickResetEnvButton() {
    if (Toggle* env = _showEnvToggle.Get()) {
        // Goes through the toggle and not straight to the environment root, so the toggle's look,
        // the scene objects and ShowEnv change together.
        env->SetIsOn(true);
    }
}

void DebugObjectView::OnClickClosePickerButton() {
    if (ColorPicker* picker = _colorPicker.Get()) {
        picker->Owner().SetActive(false);
        // This clears the listeners whoever added them, so a picker that is opened again reports
        // colours only to listeners added after this point.
        picker->ValueChangedEvent().RemoveAllListeners();
    }
}

} // namespace crowdrig
