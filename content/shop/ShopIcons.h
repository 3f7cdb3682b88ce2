#pragma once
#include "engine/ui/Sprite.h"
#include "game/settings/CharSkin.h"

namespace crowdrig {

class World;

/// The pictures of the shop's cells, drawn into small textures: a character skin's face. A world
/// without a renderer gets no texture (a plain box).
class ShopIcons final {
public:
    static constexpr int ICON_SIZE = 128;

    static Sprite CharSkinIcon(World& world, CharSkin skin);
};

} // namespace crowdrig
