#pragma once

namespace crowdrig::detail {

/// Share of the punch strength at progress `t` in [0, 1]: a swing that fades out and is exactly
/// 0 at the end. `vibrato` is the number of half swings; `elasticity` in [0, 1] scales the swings
/// back past the start (0: it only ever moves toward the punch).
float PunchOffset(float t, int vibrato, float elasticity);

} // namespace crowdrig::detail
