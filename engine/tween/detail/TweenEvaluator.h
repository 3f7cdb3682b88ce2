#pragma once
#include "engine/tween/detail/TweenRecord.h"

namespace crowdrig::detail {

/// Value work of a single tween (not a sequence): reading start values, placing the tween at a
/// time and writing the result to its channel. No callbacks run here.
class TweenEvaluator final {
public:
    /// Play time after the delay, all loops; infinite for endless loops.
    static double FullDuration(const TweenRecord& r);
    /// Takes the start values from the channel (unless given) and prepares a path.
    static void Startup(TweenRecord& r);
    /// Writes the value at `position` seconds after the delay, in [0, FullDuration].
    static void ApplyAt(TweenRecord& r, double position);
    /// Writes the end value of the loop under way (for completing an endless tween).
    static void ApplyLoopEnd(TweenRecord& r, double position);
    /// False when the object a transform channel writes has been removed.
    static bool ChannelAlive(const TweenRecord& r);

private:
    static void ApplyProgress(TweenRecord& r, int loop, float local);
    static Vec4 Read(const TweenRecord& r);
    static void Write(const TweenRecord& r, const Vec4& value);
    static void WriteRotation(const TweenRecord& r, const Quat& q);
    static Transform* ChannelTransform(const TweenRecord& r);
};

} // namespace crowdrig::detail
