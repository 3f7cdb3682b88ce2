#pragma once
#include <cstddef>
#include <cstdint>

namespace crowdrig {

/// The places in World::Tick where an engine system runs, one system each. A system class names
/// its place with `static constexpr FrameStep FRAME_STEP`; adding it to a world puts it there.
enum class FrameStep : uint8_t { Input, Ui, Physics, Tweens, Animation, Cameras, Render, Audio };
inline constexpr size_t FRAME_STEP_COUNT = 8;

} // namespace crowdrig
