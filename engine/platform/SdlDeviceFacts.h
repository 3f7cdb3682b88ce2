#pragma once
#include "engine/platform/DeviceFacts.h"

namespace crowdrig {

/// The facts of the machine the game runs on: processor and memory from SDL (and the system's
/// processor tables where SDL has no answer), graphics from the driver of the current GL context
/// (zero without one).
class SdlDeviceFacts final : public DeviceFacts {
public:
    HardwareFacts Read() const override;
};

} // namespace crowdrig
