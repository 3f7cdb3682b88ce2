#pragma once

namespace crowdrig {

class Material;

class MaterialExtensions final {
public:
    enum class RenderMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

    /// Sets "_Mode" to the mode number; for the four known modes also the blend factors, depth
    /// writes, keywords, "RenderType" tag and render queue of that mode. Any other value sets
    /// only "_Mode".
    static void ChangeRenderMode(Material& material, RenderMode mode);
};

} // namespace crowdrig
