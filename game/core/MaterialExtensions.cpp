/*
 * Stores the mode number on a material and applies the blend mode of the same number.
 */
#include "game/core/MaterialExtensions.h"

#include "engine/render/Material.h"

namespace crowdrig {

void MaterialExtensions::ChangeRenderMode(Material& material, RenderMode mode) {
    const int number = static_cast<int>(mode);
    material.SetFloat("_Mode", static_cast<float>(number));
    // An enum can be cast from other numbers: 4 sets "_Mode" and skips the blend mode.
    if (number >= 0 && number <= 3) {
        material.ApplyBlendMode(static_cast<BlendMode>(number));
    }
}

} // namespace crowdrig
