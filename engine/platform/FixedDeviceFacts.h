#pragma once
#include "engine/platform/DeviceFacts.h"

namespace crowdrig {

/// Facts given up front: tests, and platforms that say nothing (all zero).
class FixedDeviceFacts final : public DeviceFacts {
public:
    FixedDeviceFacts() = default;
    explicit FixedDeviceFacts(HardwareFacts facts) : _facts(std::move(facts)) {}
    HardwareFacts Read() const override { return _facts; }

private:
    HardwareFacts _facts;
};

} // namespace crowdrig
