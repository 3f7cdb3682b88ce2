#pragma once
#include "engine/tween/TweenHandle.h"
#include "engine/tween/detail/TweenPool.h"

namespace crowdrig::detail {

/// Plays a sequence's timeline: places every child at the sequence's time, forward in order of
/// placement and backward in reverse order, so the last child to touch a value wins, and runs
/// the callbacks it passes. Each call returns false when a callback has ended `root`, the
/// outermost sequence, after which nothing more may be touched.
class SequencePlayer final {
public:
    explicit SequencePlayer(TweenPool& pool) : _pool(pool) {}

    /// Delay plus every loop of a tween or sequence placed in a sequence.
    static double Span(const TweenRecord& r);
    /// One loop's length times the loops; infinite when endless.
    static double FullDuration(const TweenRecord& r);

    /// Places the sequence `position` seconds after its delay, across loops.
    bool PlayTo(uint32_t slot, double position, TweenHandle root);
    /// Runs on to the end of the loop under way (completing an endless sequence).
    bool FinishLoop(uint32_t slot, TweenHandle root);
    /// Back to the start values of every child that has started.
    bool Rewind(uint32_t slot, TweenHandle root);

private:
    bool GotoLocal(uint32_t slot, double target, TweenHandle root);
    bool PlaceItem(uint32_t slot, size_t item, double target, bool forward, TweenHandle root);
    bool Alive(TweenHandle root) const { return _pool.Find(root) != nullptr; }

    TweenPool& _pool;
};

} // namespace crowdrig::detail
