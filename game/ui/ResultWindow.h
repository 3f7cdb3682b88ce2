/*
 * Declares the window in which a won level is paid out. It needs its views, the coin template and
 * the icon count before OnStart, which hides views and builds the icon pool. OnFinishedEndGame
 * fixes the reward, WindowWillAppear starts AnimateViews and OnClickNormalCoinButton starts
 * ShowCoinCollectUI. The two routines share the reward fields, and they reach the views through
 * handles that may be empty.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/coins/StoredCoinArea.h"
#include "game/core/AdsEventType.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/ui/FunctionalButton.h"
#include "game/ui/IWindowLifecycle.h"
#include "game/ui/UIManager.h"

#include <functional>
#include <vector>

namespace crowdrig {

/// Closes a won level: credits the reward, presents it with slides, a count-up and spinning
/// rays, and on the next-level button flies coins into the counter before the next level loads.
class ResultWindow final : public Component,
                           public IEventSubscribable<GameEventType>,
                           public IEventSubscribable<AdsEventType>,
                           public IWindowLifecycle {
public:
    /// The coins every won level pays.
    static constexpr int LEVEL_REWARD = 50;

    // Raw pointers passed in one go; SetViews turns them into handles. A field left null clears
    // that view, even one set earlier.
    struct Views {
        FadeGroup* windowFadeGroup = nullptr;
        StoredCoinArea* storedCoinArea = nullptr;
        RectTransform* headerAreaRect = nullptr;
        Text* clearLevelText = nullptr;
        RectTransform* clearTextsRect = nullptr;
        Text* nonRVCoinText = nullptr;
        RectTransform* nonRVCoinAreaRect = nullptr;
        RectTransform* radialImage = nullptr;
        FunctionalButton* nextLevelButton = nullptr;
        SceneObject* noThanksButton = nullptr;
    };
    void SetViews(const Views& views);
    // Read once in OnStart, when the pool is built; a later change adds no icons.
    void SetPopCoinCountWhenRewarded(int count) { _popCoinCountWhenRewarded = count; }
    void SetCollectedCoinImageTemplate(TemplateId id) { _collectedCoinImageTemplate = id; }
    void SetConfettiEffects(std::vector<ParticleSystem*> effects);

    void OnFinishedEndGame(int coinMultiplier);
    void OnClickNormalCoinButton();

    int PickedCoinCount() const { return _pickedCoinCount; }
    int CoinMultiplierInEndGame() const { return _coinMultiplierInEndGame; }
    FunctionalButton* NextLevelButton() const { return _nextLevelButton.Get(); }
    const std::vector<Handle<SceneObject>>& CoinIconPool() const { return _coinIconPool; }

    void OnTriggerEvent(GameEventType eventType) override;
    void OnTriggerEvent(AdsEventType eventType) override {}
    void WindowWillAppear() override;
    void WindowDidAppear() override {}
    void WindowWillDisappear() override {}
    void WindowDidDisappear() override {}

    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;

private:
    Routine AnimateViews();
    // Calls onComplete when the last coin has landed, or at once when there is no counter or no
    // icon to fly.
    Routine ShowCoinCollectUI(int coinValue, std::function<void()> onComplete);

    int _popCoinCountWhenRewarded = 10;
    Handle<FadeGroup> _windowFadeGroup;
    Handle<StoredCoinArea> _storedCoinArea;
    Handle<RectTransform> _headerAreaRect;
    Handle<Text> _clearLevelText;
    Handle<RectTransform> _clearTextsRect;
    Handle<Text> _nonRVCoinText;
    Handle<RectTransform> _nonRVCoinAreaRect;
    Handle<RectTransform> _radialImage;
    Handle<FunctionalButton> _nextLevelButton;
    Handle<SceneObject> _noThanksButton;
    std::vector<Handle<ParticleSystem>> _confettiEffects;
    TemplateId _collectedCoinImageTemplate;
    Handle<UIManager> _uiManager;
    // Made in OnStart, shown as they burst and hidden as they land.
    std::vector<Handle<SceneObject>> _coinIconPool;
    // Zero until OnFinishedEndGame; the reward shown and flown is this times the multiplier below.
    int _pickedCoinCount = 0;
    int _coinMultiplierInEndGame = 1;
    bool _subscribed = false;
};

} // namespace crowdrig
