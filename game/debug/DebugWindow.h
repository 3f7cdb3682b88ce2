#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "game/core/ContextValue.h"
#include "game/core/DebugEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/debug/DebugMenuTab.h"
#include "game/save/DebugSettings.h"
#include "game/ui/IWindowLifecycle.h"

#include <array>

namespace crowdrig {

class FadeGroup;
class Image;
struct PresetSaveData;
class UIManager;

/// The hidden debug window: four tabs, one view each, all editing one shared settings record.
/// The record and its flag live in the world's game context, so that a main-scene reload keeps
/// the tester's look and a new world starts without one.
class DebugWindow final : public Component,
                          public IEventSubscribable<DebugEventType>,
                          public IWindowLifecycle {
public:
    /// What every view edits and applies; survives main-scene reloads.
    static inline ContextValue<DebugSettings> EditingSettings;
    /// EditingSettings holds a stored or default preset; set once per run, never cleared.
    static inline ContextValue<bool> HasEditingSettings{false};
    static constexpr const char* DefaultPresetName = "Default";
    static constexpr float CLOSE_FADE = 0.3f;

    /// The presets record of the save manager, or null (logged) when there is none.
    static PresetSaveData* Presets();
    /// Saves the presets record, if there is a save manager.
    static void SavePresets();

    void SetViews(FadeGroup* general, FadeGroup* object, FadeGroup* ui, FadeGroup* camera);
    void SetTabButtons(Image* general, Image* object, Image* ui, Image* camera);
    void SetTabColors(const Color& active, const Color& inactive) {
        _activeTabColor = active;
        _inactiveTabColor = inactive;
    }
    DebugMenuTab CurrentTab() const { return _currentTab; }
    UIManager* GetUIManager() const;
    /// For a scene that places the window under its manager after the window was created.
    void SetUIManager(UIManager* manager);

    void WindowWillAppear() override;
    void WindowDidAppear() override {}
    void WindowWillDisappear() override {}
    void WindowDidDisappear() override {}

    /// Bound to the four tab buttons with 0 to 3.
    void OnClickTabButton(int tabIndex);
    void StoreDefaultPreset();
    void LoadCurrentPreset();
    void OnClickCloseButton();
    void OnClickReloadButton();

    void OnCreate() override;
    void OnRemove() override;
    void OnTriggerEvent(DebugEventType eventType) override;

private:
    static inline ContextValue<bool> _presetsReadThisRun{false};

    std::array<Handle<FadeGroup>, DEBUG_MENU_TAB_COUNT> _views;
    std::array<Handle<Image>, DEBUG_MENU_TAB_COUNT> _tabButtons;
    Color _activeTabColor = Color::FromHex(0x0A84FF);
    Color _inactiveTabColor = Color::FromHex(0xD1D1D6);
    DebugMenuTab _currentTab = DebugMenuTab::General;
    Handle<UIManager> _uiManager;
};

} // namespace crowdrig
