#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>

namespace crowdrig {

/// The counter of stored coins: an icon and a number. It shows the saved total whenever it is
/// activated, and is where the flying coins of the result window land.
class StoredCoinArea final : public Component {
public:
    void SetCoinImageRect(RectTransform* icon) { _coinImageRect = icon; }
    void SetCoinText(Text* text) { _coinText = text; }
    /// The icon the flying coins aim at.
    RectTransform* CoinImageRect() const { return _coinImageRect.Get(); }
    Text* CoinText() const { return _coinText.Get(); }

    /// Shows the saved total.
    void Refresh();
    /// Adds to the number shown, when it is a number.
    void Increment(int value);
    /// Pulses the icon.
    void RippleIcon();
    /// Pulses the whole counter.
    void RippleView();
    /// Counts the shown number up by `value` over `animTime` after `delay`; the save is not touched.
    void IncrementalAnimation(int value, float animTime = 1, float delay = 0,
                              std::function<void()> onComplete = nullptr);

    void OnEnable() override;

private:
    Handle<RectTransform> _coinImageRect;
    Handle<Text> _coinText;
};

} // namespace crowdrig
