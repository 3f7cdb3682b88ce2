#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/DebugEventType.h"
#include "game/core/IEventSubscribable.h"

#include <string>
#include <string_view>

namespace crowdrig {

class Button;
class Dropdown;
class Text;
class TextInput;
struct PresetSaveData;

/// The General tab: named presets of the debug settings, the language, and a few data tools
/// (unlock all skins, set the coins, reset all data).
class DebugGeneralView final : public Component, public IEventSubscribable<DebugEventType> {
public:
    static constexpr float START_SYNC_DELAY = 0.2f;
    static constexpr float MESSAGE_PULSE_SCALE = 1.3f;
    static constexpr float MESSAGE_PULSE_DURATION = 0.07f;
    static constexpr const char* EMPTY_MESSAGE = "<color=red>Empty</color>";
    static constexpr const char* ALREADY_EXISTS_MESSAGE = "<color=red>Already exists</color>";
    static constexpr const char* CREATED_MESSAGE = "<color=green>Created!</color>";
    static constexpr const char* NOT_EDITABLE_MESSAGE = "<color=red>Default is not editable</color>";
    static constexpr const char* SAVED_MESSAGE = "<color=green>Saved!</color>";
    static constexpr const char* DELETED_MESSAGE = "<color=green>Deleted!</color>";

    /// Controls of the view; their events are bound to the handlers below when it is created.
    void SetPresetControls(TextInput* presetNameInput, Dropdown* presetDropdown,
                           Text* presetOperationMessage);
    void SetLangDropdown(Dropdown* langDropdown);
    void SetCoinValueInput(TextInput* coinValueInput);
    void SetButtons(Button* createPreset, Button* overwritePreset, Button* deletePreset,
                    Button* unlockAllSkins, Button* resetAllData);

    void SyncSettings();
    void RefreshPresetDropdownOptions();
    void OnClickCreatePresetButton();
    void OnClickOverwritePresetButton();
    void OnClickDeletePresetButton();
    void OnPresetDropdownValueChanged(int change);
    void ShowPresetOperationMessage(std::string_view text);
    void OnLangDropdownValueChanged(int change);
    void OnClickUnlockAllSkinButton();
    void OnClickResetAllDataButton();
    void OnCoinValueEndEdit(const std::string& text, bool cancelled);

    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;
    void OnTriggerEvent(DebugEventType eventType) override;

private:
    void MediumPulse();
    /// The presets when the current one may be changed; null when it may not, after saying so.
    PresetSaveData* EditablePresets();
    /// Stores the presets, tells the tester and lets the other views know.
    void FinishPresetOperation(std::string_view message, DebugEventType done);

    Handle<TextInput> _presetNameInput;
    Handle<Dropdown> _presetDropdown;
    Handle<Text> _presetOperationMessage;
    Handle<Dropdown> _langDropdown;
    Handle<TextInput> _coinValueInput;
    Handle<Button> _createPresetButton;
    Handle<Button> _overwritePresetButton;
    Handle<Button> _deletePresetButton;
    Handle<Button> _unlockAllSkinsButton;
    Handle<Button> _resetAllDataButton;
};

} // namespace crowdrig
