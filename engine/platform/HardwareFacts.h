#pragma once
#include <string>

namespace crowdrig {

/// What the platform tells about the device, the input of the device rating. Zero or empty means
/// the platform did not say.
struct HardwareFacts {
    std::string deviceModel;
    std::string cpuModel;
    int cpuCoreCount = 0;
    int cpuFrequencyMHz = 0;
    int systemMemoryMB = 0;
    int gpuId = 0;
    std::string gpuModel;
    bool gpuMultiThreaded = false;
    int gpuShaderLevel = 0; // 45 means level 4.5
    int gpuMemoryMB = 0;
};

} // namespace crowdrig
