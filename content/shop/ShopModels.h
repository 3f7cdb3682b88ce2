#pragma once
#include "game/settings/CharSkin.h"

namespace crowdrig {

class SceneObject;
class World;

/// The models on the skin preview's turntable, one per skin, standing at the turntable's centre
/// and facing +z.
class ShopModels final {
public:
    static constexpr int GUITAR_MODEL_COUNT = 2;

    /// The player character in a character skin's look, idling.
    static SceneObject& Character(World& world, CharSkin skin, SceneObject& parent);
    /// Guitar model `index` (0: a round-bodied acoustic, 1: a pointed punk guitar).
    static SceneObject& Guitar(World& world, int index, SceneObject& parent);
};

} // namespace crowdrig
