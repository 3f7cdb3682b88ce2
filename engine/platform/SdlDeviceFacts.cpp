/*
 * Collects the hardware facts in one pass over a fresh struct. SDL supplies the platform name,
 * core count and memory, then Linux system files fill in the processor's name and clock, and the
 * current GL context describes the graphics card. A source that is not there is skipped, leaving
 * its fields at their defaults, so a read has no failure result.
 */
#include "engine/platform/SdlDeviceFacts.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace crowdrig {

namespace {

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

/// The processor's name and clock from the system's processor table, where there is one.
void ReadProcessorTable(HardwareFacts& facts) {
    // The kernel gives this clock in kHz: 3600000 becomes 3600 MHz. It is tried first because it
    // is the maximum clock, while "cpu MHz" below is the momentary one.
    std::ifstream maxFreq("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    long khz = 0;
    if (maxFreq >> khz && khz > 0) {
        facts.cpuFrequencyMHz = static_cast<int>(khz / 1000);
    }
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        const size_t colon = line.find(':');
        // Blank lines separate the processors in this table and have no colon.
        if (colon == std::string::npos) {
            continue;
        }
        const std::string key = Trim(line.substr(0, colon));
        const std::string value = Trim(line.substr(colon + 1));
        // The first matching line wins; the key differs between processor architectures.
        if (facts.cpuModel.empty() && (key == "model name" || key == "Hardware" || key == "Processor")) {
            facts.cpuModel = value;
        } else if (facts.cpuFrequencyMHz == 0 && key == "cpu MHz") {
            // Reached only when the maximum clock was not readable; "2400.000" becomes 2400.
            facts.cpuFrequencyMHz = static_cast<int>(std::strtod(value.c_str(), nullptr));
        }
        // The table repeats its lines for further processors, so stop once both facts are known.
        if (!facts.cpuModel.empty() && facts.cpuFrequencyMHz != 0) {
            break;
        }
    }
}

// The few GL enumerations read here; the GL headers belong to the renderer.
constexpr unsigned GL_RENDERER_ENUM = 0x1F01;
constexpr unsigned GL_VERSION_ENUM = 0x1F02;
constexpr unsigned GL_GPU_MEMORY_TOTAL_NVX = 0x9048;    // kilobytes
constexpr unsigned GL_TEXTURE_FREE_MEMORY_ATI = 0x87FC; // kilobytes, first of four
constexpr int GLX_RENDERER_VIDEO_MEMORY_MESA = 0x8187;  // megabytes
constexpr int GLX_RENDERER_DEVICE_ID_MESA = 0x8184;

using GetStringFn = const unsigned char* (*)(unsigned);
using GetIntegervFn = void (*)(unsigned, int*);
using GetErrorFn = unsigned (*)();
using QueryRendererFn = int (*)(int, unsigned*);

/// Shader level in the rating's scale from the GL version text: desktop GL 4 reads as 50, GL 3 as
/// 40; GLES 3.1 and 3.2 as 45, GLES 3.0 as 35, GLES 2 as 30.
int ShaderLevelOf(const std::string& version) {
    const bool es = version.find("OpenGL ES") != std::string::npos;
    // Reads one digit, skips the dot and reads one more: "4.6.0" gives 4 and 6, so 50; "OpenGL ES
    // 3.2" gives 3 and 2, so 45. Text that ends before the second digit gives 0.
    const size_t digit = version.find_first_of("0123456789");
    if (digit == std::string::npos || digit + 2 >= version.size()) {
        return 0;
    }
    const int major = version[digit] - '0';
    const int minor = version[digit + 2] - '0';
    if (es) {
        return major >= 3 ? (minor >= 1 ? 45 : 35) : 30;
    }
    return major >= 4 ? 50 : (major == 3 ? 40 : 30);
}

/// What the driver of the current GL context says, if there is one; the facts stay zero otherwise.
void ReadCurrentContext(HardwareFacts& facts) {
    // GL calls need a current context on this thread, so this check comes before any of them.
    if (SDL_GL_GetCurrentContext() == nullptr) {
        return;
    }
    // Looked up at run time, so this code needs neither GL headers nor linking to a GL library.
    auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
    auto getIntegerv = reinterpret_cast<GetIntegervFn>(SDL_GL_GetProcAddress("glGetIntegerv"));
    auto getError = reinterpret_cast<GetErrorFn>(SDL_GL_GetProcAddress("glGetError"));
    if (getString == nullptr || getIntegerv == nullptr || getError == nullptr) {
        return;
    }
    if (const unsigned char* renderer = getString(GL_RENDERER_ENUM)) {
        facts.gpuModel = reinterpret_cast<const char*>(renderer);
    }
    if (const unsigned char* version = getString(GL_VERSION_ENUM)) {
        facts.gpuShaderLevel = ShaderLevelOf(reinterpret_cast<const char*>(version));
    }
    // Drawing runs on the game's one thread.
    facts.gpuMultiThreaded = false;
    // Video memory has no core GL query, so vendor extensions are tried in turn and the first one
    // present decides. The extension is checked first because its enumeration is an error
    // elsewhere.
    if (SDL_GL_ExtensionSupported("GL_NVX_gpu_memory_info")) {
        int kb = 0;
        getIntegerv(GL_GPU_MEMORY_TOTAL_NVX, &kb);
        // Zero from glGetError means no error; 8388608 kilobytes become 8192 MB.
        facts.gpuMemoryMB = getError() == 0 ? kb / 1024 : 0;
    } else if (SDL_GL_ExtensionSupported("GL_ATI_meminfo")) {
        // The driver writes four values for this query, so the array must hold four; the first is
        // the total free memory in the pool.
        int kb[4] = {0, 0, 0, 0};
        getIntegerv(GL_TEXTURE_FREE_MEMORY_ATI, kb);
        facts.gpuMemoryMB = getError() == 0 ? kb[0] / 1024 : 0;
    } else if (auto query = reinterpret_cast<QueryRendererFn>(
                   SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"))) {
        unsigned value = 0;
        // Mesa's query returns zero when it fails, and the field is then left alone. The value is
        // already in megabytes.
        if (query(GLX_RENDERER_VIDEO_MEMORY_MESA, &value) != 0) {
            facts.gpuMemoryMB = static_cast<int>(value);
        }
        if (query(GLX_RENDERER_DEVICE_ID_MESA, &value) != 0) {
            facts.gpuId = static_cast<int>(value);
        }
    }
}

} // namespace

HardwareFacts SdlDeviceFacts::Read() const {
    HardwareFacts facts;
    facts.deviceModel = SDL_GetPlatform();
    facts.cpuCoreCount = SDL_GetCPUCount();
    facts.systemMemoryMB = SDL_GetSystemRAM();
    // Keep this on the same struct after the defaults: the reader fills the clock from the table
    // only while it is still zero.
    ReadProcessorTable(facts);
    ReadCurrentContext(facts);
    return facts;
}

} // namespace crowdrig
