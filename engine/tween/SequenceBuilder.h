#pragma once
#include "engine/tween/TweenSettings.h"

#include <functional>

namespace crowdrig {

/// Builds a sequence: tweens placed on one timeline that plays, loops and eases as a whole
/// (linear unless set). A tween put in a sequence is driven only by it from then on.
class SequenceBuilder final : public TweenSettings<SequenceBuilder> {
public:
    SequenceBuilder(TweenSystem& system, TweenHandle handle) : TweenSettings(system, handle) {}

    /// After everything placed so far.
    SequenceBuilder& Append(TweenHandle tween);
    /// At the same time as the last appended or inserted tween.
    SequenceBuilder& Join(TweenHandle tween);
    SequenceBuilder& Insert(float time, TweenHandle tween);
    /// Waiting time at the end.
    SequenceBuilder& AppendInterval(float seconds);
    /// Runs when the sequence reaches its current end.
    SequenceBuilder& AppendCallback(std::function<void()> action);
    SequenceBuilder& InsertCallback(float time, std::function<void()> action);
    /// Length of one loop so far.
    float Duration() const;

private:
    void Place(double time, TweenHandle tween);
};

} // namespace crowdrig
