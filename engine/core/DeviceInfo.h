#pragma once
#include <string>

namespace crowdrig {

enum class PlatformKind { Desktop = 0, Android = 1, IPhone = 2, Headless = 3 };

/// A rectangle in screen pixels, origin at the bottom left.
struct PixelRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

/// Facts about the device the game reads.
struct DeviceInfo {
    PlatformKind platform = PlatformKind::Headless;
#if defined(CROWDRIG_DEV_BUILD)
    bool developmentBuild = true;
#else
    bool developmentBuild = false;
#endif
    int screenWidth = 1080;
    int screenHeight = 1920;
    PixelRect safeArea{0, 0, 1080, 1920};
    std::string version = "0.1.0";
    int targetFrameRate = -1; // -1: the platform's default
};

} // namespace crowdrig
