/*
 * Keeps the preset, language and coin controls in step with the debug window's shared state and
 * the save data. User edits arrive through control events bound in OnCreate, so the controls must
 * be set before it runs. Preset buttons change the shared preset record and then go through
 * FinishPresetOperation, which stores, reports and broadcasts. In the other direction, a
 * NeedsSyncSettings event or the delayed start makes SyncSettings refill the dropdowns without
 * notifying, so a refresh is not taken for a user's choice.
 */
#include "game/debug/DebugGeneralView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "game/coins/StoredCoinArea.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/debug/CoinInput.h"
#include "game/debug/DebugControlBinding.h"
#include "game/debug/DebugDataTools.h"
#include "game/debug/DebugWindow.h"
#include "game/save/SaveDataManager.h"

#include <algorithm>

namespace crowdrig {

namespace {

// An empty string counts as blank too, because all_of is true for an empty range. Comparing
// characters directly also works for negative char values, which an uncast std::isspace does not
// accept.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    });
}

} // namespace

void DebugGeneralView::SetPresetControls(TextInput* presetNameInput, Dropdown* presetDropdown,
                                         Text* presetOperationMessage) {
    _presetNameInput = presetNameInput;
    _presetDropdown = presetDropdown;
    _presetOperationMessage = presetOperationMessage;
}

void DebugGeneralView::SetLangDropdown(Dropdown* langDropdown) {
    _langDropdown = langDropdown;
}

void DebugGeneralView::SetCoinValueInput(TextInput* coinValueInput) {
    _coinValueInput = coinValueInput;
}

void DebugGeneralView::SetButtons(Button* createPreset, Button* overwritePreset, Button* deletePreset,
                                  Button* unlockAllSkins, Button* resetAllData) {
    _createPresetButton = createPreset;
    _overwritePresetButton = overwritePreset;
    _deletePresetButton = deletePreset;
    _unlockAllSkinsButton = unlockAllSkins;
    _resetAllDataButton = resetAllData;
}

void DebugGeneralView::OnCreate() {
    InGameEvents::Subscribe(this);
    auto click = [this](Button* button, void (DebugGeneralView::*handler)()) {
        if (button != nullptr) {
            BindToView(button->ClickEvent(), *this, handler);
        }
    };
    click(_createPresetButton.Get(), &DebugGeneralView::OnClickCreatePresetButton);
    click(_overwritePresetButton.Get(), &DebugGeneralView::OnClickOverwritePresetButton);
    click(_deletePresetButton.Get(), &DebugGeneralView::OnClickDeletePresetButton);
    click(_unlockAllSkinsButton.Get(), &DebugGeneralView::OnClickUnlockAllSkinButton);
    click(_resetAllDataButton.Get(), &DebugGeneralView::OnClickResetAllDataButton);
    if (Dropdown* presets = _presetDropdown.Get()) {
        BindToView(presets->ValueChangedEvent(), *this, &DebugGeneralView::OnPresetDropdownValueChanged);
    }
    if (Dropdown* languages = _langDropdown.Get()) {
        BindToView(languages->ValueChangedEvent(), *this, &DebugGeneralView::OnLangDropdownValueChanged);
    }
    if (TextInput* coins = _coinValueInput.Get()) {
        BindToView(coins->EndEditEvent(), *this, &DebugGeneralView::OnCoinValueEndEdit);
    }
}

void DebugGeneralView::OnStart() {
    // The flag is read when the 0.2 s are over, so settings that appear in the meantime are still
    // picked up. If there are none by then, the view waits for a NeedsSyncSettings event.
    ExecWithDelay(START_SYNC_DELAY, [this] {
        if (DebugWindow::HasEditingSettings) {
            SyncSettings();
        }
    });
}

void DebugGeneralView::OnRemove() {
    InGameEvents::Dispose(this);
}

// Other debug events, including the preset events this view triggers itself, are ignored.
void DebugGeneralView::OnTriggerEvent(DebugEventType eventType) {
    if (eventType == DebugEventType::NeedsSyncSettings) {
        SyncSettings();
    }
}

void DebugGeneralView::SyncSettings() {
    Logger::Info("DEBUG GENERAL VIEW --> Sync Settings");
    // Queued ahead of the checks below, so the preset list is refreshed even without a language
    // dropdown or platform services.
    ExecNextFrame([this] { RefreshPresetDropdownOptions(); });
    Dropdown* languages = _langDropdown.Get();
    auto* services = GetWorld().GetSystem<PlatformServices>();
    if (languages == nullptr || services == nullptr) {
        return;
    }
    const Localization& localization = services->GetLocalization();
    const std::vector<std::string>& names = localization.EnabledLanguages();
    languages->SetOptions(names);
    // The dropdown value is the position in names: with {"English", "French"} and French current,
    // the distance is 1. If the current language is not in the list, no value is set.
    const auto current = std::find(names.begin(), names.end(), localization.CurrentLanguage());
    if (current != names.end()) {
        languages->SetValueWithoutNotify(static_cast<int>(current - names.begin()));
    }
    languages->RefreshShownValue();
}

void DebugGeneralView::RefreshPresetDropdownOptions() {
    Dropdown* dropdown = _presetDropdown.Get();
    PresetSaveData* presets = DebugWindow::Presets();
    if (dropdown == nullptr || presets == nullptr) {
        return;
    }
    std::vector<std::string> names;
    int current = 0;
    for (const auto& [name, settings] : presets->DebugSettingPresets) {
        // The size before the push is the index this name is about to get: for A, B, C with B
        // current, names holds one entry when B is reached, so current becomes 1. Without a match
        // it stays 0, the first entry.
        if (name == presets->CurrentPresetName) {
            current = static_cast<int>(names.size());
        }
        names.push_back(name);
    }
    dropdown->SetOptions(std::move(names));
    // A notification here would run OnPresetDropdownValueChanged, which saves the presets and
    // triggers PresetChanged.
    dropdown->SetValueWithoutNotify(current);
    dropdown->RefreshShownValue();
}

void DebugGeneralView::OnClickCreatePresetButton() {
    TextInput* input = _presetNameInput.Get();
    PresetSaveData* presets = DebugWindow::Presets();
    if (input == nullptr || presets == nullptr) {
        return;
    }
    const std::string name = input->GetText();
    // Only a wholly blank name is refused; surrounding spaces are kept as typed.
    if (IsBlank(name)) {
        ShowPresetOperationMessage(EMPTY_MESSAGE);
        return;
    }
    if (presets->DebugSettingPresets.contains(name)) {
        ShowPresetOperationMessage(ALREADY_EXISTS_MESSAGE);
        return;
    }
    // The new preset takes the settings being edited and becomes current before
    // FinishPresetOperation saves, so the choice is stored along with it.
    presets->AddDebugPreset(name, DebugWindow::EditingSettings);
    presets->CurrentPresetName = name;
    input->SetText("");
    FinishPresetOperation(CREATED_MESSAGE, DebugEventType::PresetCreated);
}

void DebugGeneralView::OnClickOverwritePresetButton() {
    if (PresetSaveData* presets = EditablePresets()) {
        presets->AddDebugPreset(presets->CurrentPresetName, DebugWindow::EditingSettings);
        FinishPresetOperation(SAVED_MESSAGE, DebugEventType::PresetOverwrote);
    }
}

void DebugGeneralView::OnClickDeletePresetButton() {
    if (PresetSaveData* presets = EditablePresets()) {
        presets->DeleteDebugPreset(presets->CurrentPresetName);
        // Falling back to the default before the save keeps the stored record from naming a
        // deleted preset. A second click in a row is then refused by EditablePresets.
        presets->CurrentPresetName = DebugWindow::DefaultPresetName;
        FinishPresetOperation(DELETED_MESSAGE, DebugEventType::PresetDeleted);
    }
}

// Null has two causes: there is no preset record, which passes silently, or the default preset is
// current, which shows the message.
PresetSaveData* DebugGeneralView::EditablePresets() {
    PresetSaveData* presets = DebugWindow::Presets();
    if (presets != nullptr && presets->CurrentPresetName == DebugWindow::DefaultPresetName) {
        ShowPresetOperationMessage(NOT_EDITABLE_MESSAGE);
        return nullptr;
    }
    return presets;
}

// Callers change the preset record first. The save comes before the event, so listeners react
// after the presets have been handed over for storing.
void DebugGeneralView::FinishPresetOperation(std::string_view message, DebugEventType done) {
    DebugWindow::SavePresets();
    ShowPresetOperationMessage(message);
    InGameEvents::Trigger(done);
    MediumPulse();
}

// The index argument is ignored: the preset is looked up by the selected option's text, and text
// that names no preset changes nothing.
void DebugGeneralView::OnPresetDropdownValueChanged(int) {
    Dropdown* dropdown = _presetDropdown.Get();
    PresetSaveData* presets = DebugWindow::Presets();
    if (dropdown == nullptr || presets == nullptr) {
        return;
    }
    const std::string chosen = dropdown->SelectedText();
    if (!presets->DebugSettingPresets.contains(chosen)) {
        return;
    }
    presets->CurrentPresetName = chosen;
    DebugWindow::SavePresets();
    InGameEvents::Trigger(DebugEventType::PresetChanged);
}

void DebugGeneralView::ShowPresetOperationMessage(std::string_view text) {
    Text* message = _presetOperationMessage.Get();
    if (message == nullptr) {
        return;
    }
    message->SetText(text);
    RectTransform* rect = message->Owner().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    // Back to the resting scale first; the rewound pulse is then dropped so that clicks in quick
    // succession never pile up paused tweens.
    tweens.RewindTweensOf(TweenTarget(*rect));
    tweens.KillTweensOf(TweenTarget(*rect));
    // Two linear yoyo loops scale the label up to 1.3 and back at 0.07 s each, 0.14 s in all.
    // SetTarget ties the pulse to the rect, which is how the rewind and kill above find it at the
    // next message.
    tweens
        .To([rect] { return rect->Scale(); }, [rect](Vec3 s) { rect->SetScale(s); },
            Vec3(MESSAGE_PULSE_SCALE), MESSAGE_PULSE_DURATION)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .SetTarget(TweenTarget(*rect));
}

void DebugGeneralView::OnLangDropdownValueChanged(int) {
    Dropdown* languages = _langDropdown.Get();
    auto* services = GetWorld().GetSystem<PlatformServices>();
    if (languages == nullptr || services == nullptr) {
        return;
    }
    if (!services->GetLocalization().SetCurrentLanguage(languages->SelectedText())) {
        Logger::Warning("DebugGeneralView: \"" + languages->SelectedText() + "\" is not an enabled language");
    }
}

void DebugGeneralView::OnClickUnlockAllSkinButton() {
    DebugDataTools::UnlockAllSkins();
    MediumPulse();
}

// The reload comes last, so that the scene starts from the fresh save record and cleared
// preferences. The preferences are deleted separately from the save data, and that step is skipped
// without platform services.
void DebugGeneralView::OnClickResetAllDataButton() {
    DebugDataTools::DeleteAndReloadSaveData();
    if (auto* services = GetWorld().GetSystem<PlatformServices>()) {
        services->Prefs().DeleteAll();
    }
    DebugDataTools::ReloadMainScene();
}

void DebugGeneralView::OnCoinValueEndEdit(const std::string& text, bool cancelled) {
    if (cancelled) {
        return;
    }
    // An empty optional means the text gave no coin amount; the stored coins and the typed text
    // then stay as they are.
    const std::optional<int32_t> coins = ParseCoinInput(text);
    SaveDataManager* manager = SaveDataManager::Instance();
    if (!coins || manager == nullptr) {
        return;
    }
    manager->Data().StoredCoin = *coins;
    // Coin displays can sit outside this view, so the search climbs to the topmost parent and
    // covers its whole tree. StoredCoin is set before this, so the refresh comes after the new
    // amount is in place.
    SceneObject* root = &Owner();
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    for (StoredCoinArea* area : root->GetComponentsInChildren<StoredCoinArea>(true)) {
        area->Refresh();
    }
    if (TextInput* input = _coinValueInput.Get()) {
        input->SetText("");
    }
}

void DebugGeneralView::MediumPulse() {
    DebugDataTools::MediumImpact(GetWorld());
}

} // namespace crowdrig
