#pragma once
#include "engine/ui/Sprite.h"
#include "game/settings/CharSkin.h"

namespace crowdrig {

class World;

/// The pictures of the shop's cells, drawn once into small textures: a character skin's face,
/// and the padlock of a locked cell. A world without a renderer gets no texture (a plain box).
class ShopIcons final {
public:
    static constexpr int ICON_SIZE = 128;

    static Sprite CharSkinIcon(World& world, CharSkin skin);
    static Sprite Padlock(World& world);
};

} // namespace crowdrig
