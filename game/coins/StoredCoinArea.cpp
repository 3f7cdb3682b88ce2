/*
 * Shows the stored-coin counter and animates it. The displayed number is kept only in the text:
 * Refresh overwrites it with the saved total on each enable, while Increment and
 * IncrementalAnimation parse the text and continue from what it says. The displayed number can
 * therefore differ from the save until the next Refresh. Both ripples go through one pulse helper.
 */
#include "game/coins/StoredCoinArea.h"

#include "game/core/SaturatingAdd.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/save/SaveDataManager.h"

#include <charconv>
#include <optional>
#include <string>

namespace crowdrig {

namespace {

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be one int: "12a", "+5", an empty text or a number too large for int all
    // give no value.
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

/// A uniform pulse of a UI rectangle: out to `to` and back, once.
void Pulse(RectTransform& rect, float to, float duration) {
    TweenSystem& tweens = TweenSystem::Of(rect.GetWorld());
    // Back to the resting size first; the rewound pulses are dropped rather than kept paused.
    tweens.RewindTweensOf(rect.Owner());
    // Covers whatever tweens target this object, not just pulses. Killing them without the rewind
    // could leave a half-grown size for the new pulse to start from.
    tweens.KillTweensOf(rect.Owner());
    Handle<RectTransform> r = &rect;
    tweens
        .To([r] { return r ? r->Scale() : Vec3(1); },
            [r](Vec3 s) {
                if (r) {
                    r->SetScale(s);
                }
            },
            Vec3(to), duration)
        .SetTarget(rect.Owner())
        .SetLoops(2, LoopType::Yoyo);
}

} // namespace

void StoredCoinArea::Refresh() {
    Text* text = _coinText.Get();
    SaveDataManager* save = SaveDataManager::Instance();
    // With either one absent, the text keeps what it showed.
    if (text == nullptr || save == nullptr) {
        return;
    }
    text->SetText(std::to_string(save->Data().StoredCoin));
}

void StoredCoinArea::Increment(int value) {
    Text* text = _coinText.Get();
    if (text == nullptr) {
        return;
    }
    // Text that is not a number is left untouched instead of being counted as 0.
    if (const std::optional<int> shown = ParseInt(text->GetText())) {
        text->SetText(std::to_string(SaturatingAdd(*shown, value)));
    }
}

void StoredCoinArea::RippleIcon() {
    if (RectTransform* icon = _coinImageRect.Get()) {
        Pulse(*icon, 1.4f, 0.075f);
    }
}

void StoredCoinArea::RippleView() {
    if (RectTransform* rect = Owner().GetComponent<RectTransform>()) {
        Pulse(*rect, 1.1f, 0.1f);
    }
}

void StoredCoinArea::IncrementalAnimation(int value, float animTime, float delay,
                                          std::function<void()> onComplete) {
    Text* text = _coinText.Get();
    // Unlike Increment, this counts from 0 when the text is missing or no number. "120" with a
    // value of 30 runs from 120 to 150.
    const int start = text != nullptr ? ParseInt(text->GetText()).value_or(0) : 0;
    Handle<Text> target = _coinText;
    // Both ends are fixed now, before the delay, so a text change made during the wait is
    // overwritten once counting starts. Without a text the tween still runs, on this object's
    // transform, so that onComplete is still reached.
    TweenSystem::Of(GetWorld())
        .Value(start, start + value, animTime,
               [target](int n) {
                   if (Text* t = target.Get()) {
                       t->SetText(std::to_string(n));
                   }
               })
        .SetTarget(text != nullptr ? TweenTarget(text->Owner()) : TweenTarget(Owner().GetTransform()))
        .SetEase(Ease::Linear)
        .SetDelay(delay)
        .OnComplete([done = std::move(onComplete)] {
            // The callback is null by default, and calling an empty std::function throws.
            if (done) {
                done();
            }
        });
}

void StoredCoinArea::OnEnable() {
    Refresh();
}

} // namespace crowdrig
