/*
 * Edits two symmetric bit tables, one row per layer: the pairs that collide and the pairs whose
 * events are silenced. Every write goes to both layers' rows, so either order of a pair reads the
 * same.
 */
#include "engine/physics/LayerMatrix.h"

#include <cassert>

namespace crowdrig {

void LayerMatrix::SetBit(std::array<uint32_t, LAYER_COUNT>& rows, int layerA, int layerB, bool set) {
    assert(layerA >= 0 && layerA < LAYER_COUNT && layerB >= 0 && layerB < LAYER_COUNT);
    const uint32_t bitA = 1u << (layerA & 31);
    const uint32_t bitB = 1u << (layerB & 31);
    if (set) {
        rows[layerA & 31] |= bitB;
        rows[layerB & 31] |= bitA;
    } else {
        rows[layerA & 31] &= ~bitB;
        rows[layerB & 31] &= ~bitA;
    }
}

void LayerMatrix::SetCollision(int layerA, int layerB, bool collide) {
    SetBit(_rows, layerA, layerB, collide);
}

void LayerMatrix::SetEvents(int layerA, int layerB, bool raise) {
    SetBit(_silentRows, layerA, layerB, !raise);
}

uint32_t LayerMatrix::QuietLayers() const {
    uint32_t quiet = 0;
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        // Its pair with itself counts too: a layer silenced against the 31 others but not itself
        // is not quiet.
        if (EventRow(layer) == 0) {
            quiet |= 1u << layer;
        }
    }
    return quiet;
}

} // namespace crowdrig
