/*
 * Joins three roles in one component: engine lifecycle, listener for game events and hooks for the
 * window manager. The views come in through setters and are held as handles, which the code tests
 * before use. The level text and the reset button must be set before OnCreate, which fills the
 * caption and hides the button once.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/coins/StoredCoinArea.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/ui/FunctionalButton.h"
#include "game/ui/IWindowLifecycle.h"
#include "game/ui/UIManager.h"

namespace crowdrig {

/// Up while the vehicle is built: level caption, stored coins, start, reset and settings buttons.
class HomeWindow final : public Component, public IEventSubscribable<GameEventType>, public IWindowLifecycle {
public:
    void SetStoredCoinArea(StoredCoinArea* area) { _storedCoinArea = area; }
    void SetNowLevelText(Text* text) { _nowLevelText = text; }
    void SetStartButton(FunctionalButton* button) { _startButton = button; }
    void SetResetAllPartsButton(SceneObject* button) { _resetAllPartsButon = button; }
    FunctionalButton* StartButton() const { return _startButton.Get(); }
    SceneObject* ResetAllPartsButton() const { return _resetAllPartsButon.Get(); }

    void OnClickStartButton();
    void OnClickResetAllPartsButton();
    void OnClickSettingButton();
    void OnClickSkinShopButton() {}

    void OnTriggerEvent(GameEventType eventType) override;
    void WindowWillAppear() override;
    void WindowDidAppear() override {}
    void WindowWillDisappear() override {}
    void WindowDidDisappear() override {}

    void OnCreate() override;
    void OnRemove() override;

private:
    Handle<StoredCoinArea> _storedCoinArea;
    Handle<Text> _nowLevelText;
    Handle<FunctionalButton> _startButton;
    Handle<SceneObject> _resetAllPartsButon;
    // Looked up from the parent in OnCreate; while it is empty, the settings click does nothing.
    Handle<UIManager> _uiManager;
    // Set once OnCreate has subscribed, so that OnRemove disposes only what was subscribed.
    bool _subscribed = false;
};

} // namespace crowdrig
