/*
 * Runs the debug window: it switches between four tab views and keeps the shared settings record
 * in step with the stored presets. Opening the window reads the presets once per run, then creates
 * the default preset, falls back to it or loads the current one. The window doesn't know the
 * views' settings; it raises NeedsDefaultValues to have them fill the record and NeedsSyncSettings
 * to have them show it. Preset events sent by others lead back to loading the current preset.
 */
#include "game/debug/DebugWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/debug/DebugDataTools.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/UIManager.h"

namespace crowdrig {

namespace {

/// Every member zero or false: what the views' defaults are written over.
DebugSettings ZeroSettings() {
    // The views write only the fields they own, so a field no view fills stays zero in the default
    // preset. A member added to DebugSettings needs a line here to start from zero as well.
    DebugSettings s;
    s.ShowAllUI = s.ShowSettingsButton = s.ShowCoin = s.ShowCurrentLevel = s.ShowUpgrades = false;
    s.ShowSkinShop = s.ShowNoAds = s.ShowNavigation = s.ShowOnboarding = s.ShowStackPoint = false;
    s.ShowPraise = s.ShowCoinPick = s.ShowFailUI = s.ShowEndUI = false;
    s.SkyBoxTopColor = s.SkyBoxEquatorColor = s.SkyBoxBottomColor = s.FogColor = Color{0, 0, 0, 0};
    s.EnableFog = s.ShowEnv = s.EnableCamShake = false;
    s.PlayingCamRotX = s.PlayingCamRotY = 0;
    s.PlayingCamDampingX = s.PlayingCamDampingY = s.PlayingCamDampingZ = 0;
    s.PlayingCamFOV = 0;
    return s;
}

} // namespace

PresetSaveData* DebugWindow::Presets() {
    SaveDataManager* manager = SaveDataManager::Instance();
    if (manager == nullptr) {
        Logger::Error("DebugWindow: no SaveDataManager; the presets record is unavailable");
        return nullptr;
    }
    return &manager->PresetData();
}

void DebugWindow::SavePresets() {
    if (SaveDataManager* manager = SaveDataManager::Instance()) {
        manager->SavePresetData();
    }
}

void DebugWindow::SetViews(FadeGroup* general, FadeGroup* object, FadeGroup* ui, FadeGroup* camera) {
    // The position in this array is the tab index OnClickTabButton uses, so the order must match
    // both _tabButtons and DebugMenuTab.
    _views = {general, object, ui, camera};
}

void DebugWindow::SetTabButtons(Image* general, Image* object, Image* ui, Image* camera) {
    _tabButtons = {general, object, ui, camera};
}

UIManager* DebugWindow::GetUIManager() const {
    return _uiManager.Get();
}

void DebugWindow::SetUIManager(UIManager* manager) {
    _uiManager = manager;
}

void DebugWindow::OnCreate() {
    InGameEvents::Subscribe(this);
    _uiManager = Owner().GetComponentInParent<UIManager>();
}

void DebugWindow::OnRemove() {
    InGameEvents::Dispose(this);
}

void DebugWindow::WindowWillAppear() {
    // Done before the presets are looked up, so the window opens on a usable tab even when there
    // is no save manager.
    OnClickTabButton(static_cast<int>(DebugMenuTab::General));
    PresetSaveData* presets = Presets();
    if (presets == nullptr) {
        return;
    }
    // Presets stored by an earlier run are read back the first time the window opens; without
    // this every run would replace them with a fresh "Default".
    if (!_presetsReadThisRun) {
        // The flag is not a member, so a window created again by a main-scene reload does not read
        // the file a second time over presets changed during the run.
        _presetsReadThisRun = true;
        if (SaveDataManager* manager = SaveDataManager::Instance()) {
            manager->LoadPresetData();
            presets = &manager->PresetData();
        }
    }
    const bool currentKnown = presets->DebugSettingPresets.contains(presets->CurrentPresetName);
    // A record without "Default" gets one, and it becomes current even if another stored preset
    // was. If "Default" exists but the current name is "B" and no "B" is stored, the next branch
    // switches to "Default" and saves that choice.
    if (presets->DebugSettingPresets.empty() || !presets->DebugSettingPresets.contains(DefaultPresetName)) {
        StoreDefaultPreset();
    } else if (!currentKnown) {
        // A stored record naming a preset it does not hold: fall back to the default one.
        Logger::Warning("DebugWindow: the stored current preset is missing; using \"Default\"");
        presets->CurrentPresetName = DefaultPresetName;
        SavePresets();
        LoadCurrentPreset();
    } else if (!HasEditingSettings) {
        LoadCurrentPreset();
    }
}

void DebugWindow::OnClickTabButton(int tabIndex) {
    for (int t = 0; t < DEBUG_MENU_TAB_COUNT; ++t) {
        const bool active = t == tabIndex;
        if (Image* button = _tabButtons[t].Get()) {
            button->SetColor(active ? _activeTabColor : _inactiveTabColor);
        }
        if (FadeGroup* view = _views[t].Get()) {
            // Views are faded out, not deactivated, so alpha alone is not enough: a hidden view
            // that still blocked input could catch taps meant for the visible one.
            view->SetAlpha(active ? 1.0f : 0.0f);
            view->SetInteractable(active);
            view->SetBlocksInput(active);
        }
    }
    _currentTab = static_cast<DebugMenuTab>(tabIndex);
}

void DebugWindow::StoreDefaultPreset() {
    Logger::Info("DEBUG MENU --> Create Default Setings");
    // The order matters: zero the record, let the views write their defaults, store the result,
    // then sync. The views must have finished when Trigger returns, or the preset would be stored
    // with zeros. Without a save manager nothing is stored, but the defaults are still edited and
    // shown.
    EditingSettings = ZeroSettings();
    InGameEvents::Trigger(DebugEventType::NeedsDefaultValues);
    if (PresetSaveData* presets = Presets()) {
        presets->AddDebugPreset(DefaultPresetName, EditingSettings);
        presets->CurrentPresetName = DefaultPresetName;
        SavePresets();
    }
    HasEditingSettings = true;
    InGameEvents::Trigger(DebugEventType::NeedsSyncSettings);
}

void DebugWindow::LoadCurrentPreset() {
    Logger::Info("DEBUG MENU --> Load Stored Settings");
    PresetSaveData* presets = Presets();
    if (presets == nullptr) {
        return;
    }
    // Overwrites whatever was being edited, so changes not stored in a preset are lost here.
    EditingSettings = presets->GetDebugPreset(presets->CurrentPresetName);
    HasEditingSettings = true;
    InGameEvents::Trigger(DebugEventType::NeedsSyncSettings);
}

void DebugWindow::OnClickCloseButton() {
    if (UIManager* manager = _uiManager.Get()) {
        manager->SetWindowVisible(WindowType::DebugMenu, false, CLOSE_FADE, 0);
    } else {
        Logger::Error("DebugWindow: no UIManager above the debug window");
    }
}

void DebugWindow::OnClickReloadButton() {
    DebugDataTools::ReloadMainScene();
}

void DebugWindow::OnTriggerEvent(DebugEventType eventType) {
    switch (eventType) {
    // Whoever raises these events must have updated CurrentPresetName first, since that name
    // decides what is loaded. The window's own NeedsDefaultValues and NeedsSyncSettings end in the
    // default branch, so loading does not trigger itself again.
    case DebugEventType::PresetCreated:
    case DebugEventType::PresetChanged:
    case DebugEventType::PresetDeleted:
        LoadCurrentPreset();
        break;
    default:
        break;
    }
}

} // namespace crowdrig
