/*
 * Gathers the device's facts from three sources: SDL for platform name, core count and memory,
 * system files for the processor's name and clock, and a record shared by the whole process for
 * graphics. Current() copies that record as it stands at the call, so graphics facts set later
 * appear only in a later call.
 */
#include "game/camera/HardwareFacts.h"

#include <SDL.h>

#include <fstream>
#include <string>

namespace crowdrig {

namespace {

struct GraphicsFacts {
    int id = 0;
    std::string model;
    bool multiThreaded = false;
    int shaderLevel = 0;
    int memoryMB = 0;
};

GraphicsFacts& Graphics() {
    static GraphicsFacts facts;
    return facts;
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t\r\n");
    // Text of nothing but blanks leaves `first` at npos, and substr would throw on that position.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

/// The processor's name and clock from the system's processor table, where there is one.
void ReadProcessorTable(HardwareFacts& facts) {
    std::ifstream maxFreq("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    long khz = 0;
    // The file gives kilohertz, so 2400000 becomes 2400 MHz. If it is missing, the read fails and
    // the clock stays 0, which lets the table below fill it.
    if (maxFreq >> khz && khz > 0) {
        facts.cpuFrequencyMHz = static_cast<int>(khz / 1000);
    }
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        const std::string key = Trim(line.substr(0, colon));
        const std::string value = Trim(line.substr(colon + 1));
        // The first key that matches names the processor; the empty check keeps later entries from
        // replacing it.
        if (facts.cpuModel.empty() && (key == "model name" || key == "Hardware" || key == "Processor")) {
            facts.cpuModel = value;
        } else if (facts.cpuFrequencyMHz == 0 && key == "cpu MHz") {
            facts.cpuFrequencyMHz = static_cast<int>(std::stod(value));
        }
        // The table repeats its block for each processor, so reading on would add nothing once
        // both facts are known.
        if (!facts.cpuModel.empty() && facts.cpuFrequencyMHz != 0) {
            break;
        }
    }
}

} // namespace

HardwareFacts HardwareFacts::Current() {
    HardwareFacts facts;
    facts.deviceModel = SDL_GetPlatform();
    facts.cpuCoreCount = SDL_GetCPUCount();
    facts.systemMemoryMB = SDL_GetSystemRAM();
    ReadProcessorTable(facts);
    const GraphicsFacts& graphics = Graphics();
    facts.gpuId = graphics.id;
    facts.gpuModel = graphics.model;
    facts.gpuMultiThreaded = graphics.multiThreaded;
    facts.gpuShaderLevel = graphics.shaderLevel;
    facts.gpuMemoryMB = graphics.memoryMB;
    return facts;
}

void HardwareFacts::SetGraphicsFacts(int id, std::string model, bool multiThreaded, int shaderLevel,
                                     int memoryMB) {
    Graphics() = {id, std::move(model), multiThreaded, shaderLevel, memoryMB};
}

} // namespace crowdrig
