#pragma once
#include <string>

namespace crowdrig {

/// What the platform tells about the device, the input of the device rating. Zero means the
/// platform did not say.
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

    /// The facts of the machine the game runs on: processor and memory from SDL (and the
    /// system's processor tables where SDL has no answer), graphics from the driver of the
    /// current GL context (zero without one), unless SetGraphicsFacts gave them.
    static HardwareFacts Current();
    /// Graphics facts from elsewhere (a platform that knows better), kept for Current().
    static void SetGraphicsFacts(int id, std::string model, bool multiThreaded, int shaderLevel,
                                 int memoryMB);
};

} // namespace crowdrig
