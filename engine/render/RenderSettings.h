#pragma once
#include "engine/core/SettingsCheck.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace crowdrig {

/// The scene-wide look: one directional light with ambient, distance fog and a gradient sky.
struct RenderSettings {
    Vec3 lightDirection = glm::normalize(Vec3(-0.4f, -1.0f, 0.6f)); // the way the light travels
    Color lightColor = COLOR_WHITE;
    float lightIntensity = 1.0f;
    Color ambientColor = Color::FromHex(0x6E7480);

    bool fogEnabled = false;
    Color fogColor = Color::FromHex(0xC8DCF0);
    float fogStart = 20;
    float fogEnd = 120;

    Color skyTop = Color::FromHex(0x3A7BD5);
    Color skyEquator = Color::FromHex(0xBFE3FF);
    Color skyBottom = Color::FromHex(0xF0E6D2);
    /// How fast the sky turns from the equator colour to the top and bottom colours.
    float skyExponent = 1.0f;

    bool operator==(const RenderSettings&) const = default;

    std::vector<std::string> Problems() const {
        return SettingsCheck("RenderSettings")
            .Finite("lightDirection", {lightDirection.x, lightDirection.y, lightDirection.z})
            .Above("lightDirection length", glm::length(lightDirection), 0)
            .AtLeast("lightIntensity", lightIntensity, 0)
            .AtLeast("fogStart", fogStart, 0)
            .Below("fogStart", fogStart, "fogEnd", fogEnd)
            .Above("skyExponent", skyExponent, 0)
            .Problems();
    }
};

} // namespace crowdrig
