#pragma once
#include "engine/platform/HardwareFacts.h"

namespace crowdrig {

/// Where the facts about the device come from.
class DeviceFacts {
public:
    virtual ~DeviceFacts() = default;
    virtual HardwareFacts Read() const = 0;
};

} // namespace crowdrig
