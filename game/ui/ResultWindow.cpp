/*
 * Credits the reward for a won level, presents it and leads on to the next level. OnStart hides
 * the views and builds a pool of hidden coin icons; the LastPhaseEnded event sets the amount and
 * adds it to the save. Showing the window runs AnimateViews, which ends by bringing up the
 * next-level button. OnClickNormalCoinButton then flies the pooled icons to the counter and
 * reloads the main scene when the last one lands.
 */
#include "game/ui/ResultWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSounds.h"
#include "game/coins/StoredCoinArea.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/core/SaturatingAdd.h"
#include "game/save/SaveData.h"
#include "game/ui/FunctionalButton.h"
#include "game/ui/LevelCaption.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiServices.h"
#include "game/ui/UiTweens.h"
#include "game/ui/WindowHeaderSlide.h"

#include <memory>
#include <string>

namespace crowdrig {

namespace {
// Farthest an icon bursts from its start, as the random point lies within a unit circle.
constexpr float BURST_RADIUS = 200;
/// Seconds between two coin icons leaving for the counter.
constexpr float ICON_INTERVAL = 0.02f;
} // namespace

void ResultWindow::SetViews(const Views& v) {
    _windowFadeGroup = v.windowFadeGroup;
    _storedCoinArea = v.storedCoinArea;
    _headerAreaRect = v.headerAreaRect;
    _clearLevelText = v.clearLevelText;
    _clearTextsRect = v.clearTextsRect;
    _nonRVCoinText = v.nonRVCoinText;
    _nonRVCoinAreaRect = v.nonRVCoinAreaRect;
    _radialImage = v.radialImage;
    _nextLevelButton = v.nextLevelButton;
    _noThanksButton = v.noThanksButton;
}

void ResultWindow::SetConfettiEffects(std::vector<ParticleSystem*> effects) {
    _confettiEffects.assign(effects.begin(), effects.end());
}

void ResultWindow::OnCreate() {
    InGameEvents::Subscribe(this);
    _subscribed = true;
    if (SceneObject* parent = Owner().Parent()) {
        _uiManager = parent->GetComponentInParent<UIManager>();
    }
}

void ResultWindow::OnRemove() {
    if (_subscribed) {
        InGameEvents::Dispose(this);
        _subscribed = false;
    }
}

void ResultWindow::OnStart() {
    WindowHeaderSlide::Park(_headerAreaRect.Get(), _clearTextsRect.Get());
    if (Text* caption = _clearLevelText.Get()) {
        caption->SetText(LevelCaption(GetWorld()));
    }
    if (RectTransform* panel = _nonRVCoinAreaRect.Get()) {
        // Starts at double size, so that AnimateViews can shrink it onto the page at scale 1.
        panel->SetScale(Vec3(2));
        panel->Owner().SetActive(false);
    }
    if (RectTransform* rays = _radialImage.Get()) {
        rays->Owner().SetActive(false);
    }
    if (FunctionalButton* next = _nextLevelButton.Get()) {
        next->Owner().SetActive(false);
    }
    if (SceneObject* noThanks = _noThanksButton.Get()) {
        noThanks->SetActive(false);
    }

    StoredCoinArea* counter = _storedCoinArea.Get();
    // Returning here leaves the pool empty; ShowCoinCollectUI then goes on to the next level
    // without a flight.
    if (!_collectedCoinImageTemplate || counter == nullptr) {
        Logger::Error("ResultWindow: the flying coin template and the stored-coin counter must be set");
        return;
    }
    // The icons start on the next-level button; without its rect they keep the place they were
    // created in.
    const RectTransform* buttonRect =
        _nextLevelButton ? _nextLevelButton->Owner().GetComponent<RectTransform>() : nullptr;
    for (int i = 0; i < _popCoinCountWhenRewarded; ++i) {
        SceneObject& icon = GetWorld().Instantiate(_collectedCoinImageTemplate, Vec3(0), QUAT_IDENTITY,
                                                   counter->Owner().Parent());
        if (RectTransform* rect = icon.GetComponent<RectTransform>();
            rect != nullptr && buttonRect != nullptr) {
            rect->SetPivotInCanvas(buttonRect->PivotInCanvas());
        }
        _coinIconPool.emplace_back(&icon);
        icon.SetActive(false);
    }
}

void ResultWindow::OnTriggerEvent(GameEventType eventType) {
    if (eventType == GameEventType::LastPhaseEnded) {
        OnFinishedEndGame(1);
    }
}

// Sets the amount for the later views: 50 coins times the multiplier, so 50 for the multiplier of
// 1 that OnTriggerEvent passes. Each call credits the save again, so it must run once per won
// level.
void ResultWindow::OnFinishedEndGame(int coinMultiplier) {
    _pickedCoinCount = LEVEL_REWARD;
    _coinMultiplierInEndGame = coinMultiplier;
    if (StoredCoinArea* counter = _storedCoinArea.Get()) {
        // Comes before the credit, while the save still holds the balance without the reward; the
        // coin flight later shows the rise.
        counter->Refresh();
    }
    if (SaveData* save = UiServices::Save(GetWorld())) {
        save->StoredCoin = SaturatingAdd(save->StoredCoin, _pickedCoinCount * _coinMultiplierInEndGame);
    }
}

void ResultWindow::WindowWillAppear() {
    GameSounds::Play(GetWorld(), SoundCue::WinFanfare);
    StartRoutine(AnimateViews());
}

// Plays in steps: the header gets 0.8 s to slide in, then the number counts up for 0.7 s while the
// panel waits 0.3 s and shrinks for 0.6 s. The button thus comes about 1.7 s after the window
// starts to appear. The reward is read after the first wait, so OnFinishedEndGame must have run by
// then.
Routine ResultWindow::AnimateViews() {
    WindowHeaderSlide::SlideIn(_headerAreaRect.Get(), _clearTextsRect.Get());
    co_await Seconds{0.8f};

    const int reward = _pickedCoinCount * _coinMultiplierInEndGame;
    Text* number = _nonRVCoinText.Get();
    if (number != nullptr) {
        number->SetText("0");
        // The tween may outlive the text, so its callback holds a handle and tests it.
        const Handle<Text> h = number;
        TweenSystem::Of(GetWorld())
            .Value(0, reward, 0.7f,
                   [h](int n) {
                       if (h) {
                           h->SetText(std::to_string(n));
                       }
                   })
            .SetTarget(number->Owner());
    }
    RectTransform* panel = _nonRVCoinAreaRect.Get();
    // The reveal of the rays and the button hangs on the panel's tween, so without a panel both
    // stay hidden.
    if (panel == nullptr) {
        co_return;
    }
    panel->Owner().SetActive(true);
    const Handle<ResultWindow> self = this;
    // The rays and the button come once the panel has landed.
    UiTweens::Scale(*panel, 1, 0.6f).SetDelay(0.3f).SetEase(Ease::InExpo).OnComplete([self] {
        ResultWindow* window = self.Get();
        if (window == nullptr) {
            return;
        }
        if (RectTransform* rays = window->_radialImage.Get()) {
            rays->Owner().SetActive(true);
            // Each loop ends a full turn from its start, at the same angle, so the restart shows
            // no jump.
            UiTweens::Rotation(*rays, rays->RotationDegrees() - 360, 4)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Restart);
        }
        if (FunctionalButton* next = window->_nextLevelButton.Get()) {
            next->Owner().SetActive(true);
            next->StartAnimation();
        }
    });
}

// Starts the coin flight; the reload waits for its last coin. The callback holds the world and not
// the window, since the world is all it needs.
void ResultWindow::OnClickNormalCoinButton() {
    if (FadeGroup* group = _windowFadeGroup.Get()) {
        group->SetBlocksInput(false);
    }
    World* world = &GetWorld();
    StartRoutine(ShowCoinCollectUI(_pickedCoinCount * _coinMultiplierInEndGame,
                                   [world] { UiServices::ReloadMainScene(*world); }));
}

Routine ResultWindow::ShowCoinCollectUI(int coinValue, std::function<void()> onComplete) {
    StoredCoinArea* counter = _storedCoinArea.Get();
    // The next level must come even when a layout left no coin to fly: the level would hang.
    int flying = 0;
    // Counted before the tweens are made, with the same test as the loop below, so that the
    // arrivals can reach this number exactly.
    for (const Handle<SceneObject>& icon : _coinIconPool) {
        flying += icon && icon->GetComponent<RectTransform>() != nullptr ? 1 : 0;
    }
    if (counter == nullptr || flying == 0) {
        Logger::Error("ResultWindow: no coin icon to fly; going on at once");
        if (onComplete) {
            onComplete();
        }
        co_return;
    }
    counter->IncrementalAnimation(coinValue, 1, 0.5f, nullptr);
    // The routine returns before the coins land; shared ownership keeps the count and the callback
    // alive for the tweens.
    auto arrived = std::make_shared<int>(0);
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    const Handle<ResultWindow> self = this;
    // Each icon leaves ICON_INTERVAL after the one before. The gap is shorter than a frame, so
    // the icons are given their turns as tween delays from this moment rather than as waits,
    // which would each last a whole frame or two and push the reload later.
    int leaving = 0;
    for (const Handle<SceneObject>& iconHandle : _coinIconPool) {
        SceneObject* icon = iconHandle.Get();
        RectTransform* rect = icon != nullptr ? icon->GetComponent<RectTransform>() : nullptr;
        if (rect == nullptr) {
            continue;
        }
        // An icon that cannot fly takes no turn, so the gaps stay even: the tenth flying icon
        // leaves at 9 * 0.02 = 0.18 s.
        const float turn = static_cast<float>(leaving++) * ICON_INTERVAL;
        const Vec2 p = GetWorld().GetRandom().InsideUnitCircle();
        UiTweens::AnchoredPosition(*rect, rect->AnchoredPosition() + p * BURST_RADIUS, 0.3f)
            .SetDelay(turn)
            .SetEase(Ease::OutQuart)
            .OnStart([iconHandle] {
                if (SceneObject* shown = iconHandle.Get()) {
                    shown->SetActive(true);
                }
            });
        const RectTransform* target = counter->CoinImageRect();
        const Vec2 landing = target != nullptr ? target->PivotInCanvas() : rect->PivotInCanvas();
        // Starts 0.05 s after the 0.3 s burst ends. With ten icons the last lands at 0.18 + 0.35 +
        // 0.4 = 0.93 s.
        UiTweens::PivotInCanvas(*rect, landing, 0.4f)
            .SetDelay(turn + 0.35f)
            .SetEase(Ease::InQuart)
            .OnComplete([self, iconHandle, arrived, done, flying] {
                ResultWindow* window = self.Get();
                // A removed window ends the chain here: no sound, no count and no reload.
                if (window == nullptr) {
                    return;
                }
                if (StoredCoinArea* area = window->_storedCoinArea.Get()) {
                    area->RippleView();
                }
                if (SceneObject* landed = iconHandle.Get()) {
                    landed->SetActive(false);
                }
                UiServices::PlayHaptic(window->GetWorld(), HapticPulse::LightImpact);
                // Each coin that lands ticks a little higher, as the counter climbs.
                GameSounds::Play(window->GetWorld(), SoundCue::CoinCount,
                                 {.pitch = 1.0f + 0.025f * static_cast<float>(*arrived)});
                // Raised after the sound, so the first coin plays at pitch 1 and the tenth at
                // 1.225.
                ++*arrived;
                if (*arrived == flying && *done) {
                    (*done)();
                }
            });
    }
    co_return;
}

} // namespace crowdrig
