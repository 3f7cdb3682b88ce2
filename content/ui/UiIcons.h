#pragma once
#include "content/ui/UiIcon.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/Sprite.h"

#include <array>
#include <cstdint>
#include <vector>

namespace crowdrig {

class World;

/// The icon textures of one world, rasterised once on first use and kept for the whole run
/// (scene reloads reuse them). Without a renderer every sprite is empty and the layouts fall
/// back to plain shapes.
class UiIcons final : public WorldSystem {
public:
    static UiIcons& Of(World& world);

    Sprite Get(UiIcon icon) const { return _sprites[static_cast<size_t>(icon)]; }
    bool HasTextures() const { return static_cast<bool>(_sprites[0]); }

    /// RGBA rows, bottom row first, of an icon at its texture size.
    static std::vector<uint8_t> Rasterise(UiIcon icon, int& width, int& height);

private:
    std::array<Sprite, UI_ICON_COUNT> _sprites{};
};

} // namespace crowdrig
