/*
 * Lays tweens and callbacks on a sequence's timeline, timed from the start of one loop. Append,
 * Join and Insert choose a time and leave the rest to Place, which claims the child and stretches
 * the duration. The order of calls matters, because sequenceDuration says where the next Append
 * lands and lastAppendStart where the next Join does.
 */
#include "engine/tween/SequenceBuilder.h"

#include "engine/tween/detail/SequencePlayer.h"

#include <algorithm>
#include <cassert>

namespace crowdrig {

void SequenceBuilder::Place(double time, TweenHandle tween) {
    detail::TweenRecord* sequence = Record();
    detail::TweenRecord* child = detail::EditRecord(*_system, tween);
    assert(child != nullptr && "a sequence takes a live tween");
    assert((child == nullptr || child->parent == detail::NO_SLOT) && "a tween sits in one sequence only");
    // Repeats the asserts for builds that compile them out: the tween is then left as it was and
    // the timeline does not change.
    if (sequence == nullptr || child == nullptr || child == sequence || child->parent != detail::NO_SLOT) {
        return;
    }
    // An endless child would make an endless timeline: it plays once.
    assert(child->loops >= 0 && "a tween in a sequence cannot loop for ever");
    // Must come before Span measures the child below.
    if (child->loops < 0) {
        child->loops = 1;
    }
    // Marks the child as taken, which makes a second Place of it return early.
    child->parent = _handle.index;
    sequence->items.push_back({tween.index, time, -1});
    sequence->lastAppendStart = time;
    // Never shortens: a half-second child placed at 1 in a sequence of 2 leaves it at 2.
    sequence->sequenceDuration =
        std::max(sequence->sequenceDuration, time + detail::SequencePlayer::Span(*child));
}

SequenceBuilder& SequenceBuilder::Append(TweenHandle tween) {
    if (auto* r = Record()) {
        Place(r->sequenceDuration, tween);
    }
    return *this;
}

SequenceBuilder& SequenceBuilder::Join(TweenHandle tween) {
    if (auto* r = Record()) {
        Place(r->lastAppendStart, tween);
    }
    return *this;
}

SequenceBuilder& SequenceBuilder::Insert(float time, TweenHandle tween) {
    Place(std::max(time, 0.0f), tween);
    return *this;
}

SequenceBuilder& SequenceBuilder::AppendInterval(float seconds) {
    if (auto* r = Record()) {
        // Moves the end but not lastAppendStart: after a one-second Append at 0 and an interval of
        // 0.5, Join still starts at 0 and Append at 1.5.
        r->sequenceDuration += std::max(seconds, 0.0f);
    }
    return *this;
}

SequenceBuilder& SequenceBuilder::AppendCallback(std::function<void()> action) {
    if (auto* r = Record()) {
        InsertCallback(static_cast<float>(r->sequenceDuration), std::move(action));
    }
    return *this;
}

SequenceBuilder& SequenceBuilder::InsertCallback(float time, std::function<void()> action) {
    if (auto* r = Record()) {
        const double at = std::max(time, 0.0f);
        // Kept in time order; equal times keep the order they were added in.
        const auto place =
            std::upper_bound(r->callbacks.begin(), r->callbacks.end(), at,
                             [](double t, const detail::SequenceCallback& c) { return t < c.time; });
        r->callbacks.insert(place, {at, std::move(action)});
        // A callback beyond the end lengthens the loop to reach it.
        r->sequenceDuration = std::max(r->sequenceDuration, at);
    }
    return *this;
}

float SequenceBuilder::Duration() const {
    const auto* r = Record();
    return r != nullptr ? static_cast<float>(r->sequenceDuration) : 0.0f;
}

} // namespace crowdrig
