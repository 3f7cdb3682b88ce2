#include "engine/physics/LayerMatrix.h"

#include <cassert>

namespace crowdrig {

void LayerMatrix::SetCollision(int layerA, int layerB, bool collide) {
    assert(layerA >= 0 && layerA < LAYER_COUNT && layerB >= 0 && layerB < LAYER_COUNT);
    const uint32_t bitA = 1u << (layerA & 31);
    const uint32_t bitB = 1u << (layerB & 31);
    if (collide) {
        _rows[layerA & 31] |= bitB;
        _rows[layerB & 31] |= bitA;
    } else {
        _rows[layerA & 31] &= ~bitB;
        _rows[layerB & 31] &= ~bitA;
    }
}

} // namespace crowdrig
