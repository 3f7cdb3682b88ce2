#pragma once
#include <array>
#include <cstdint>

namespace crowdrig {

/// Which of the 32 numbered layers collide with which, and which of those pairs raise trigger and
/// contact events. Symmetric; every pair collides and raises events until content says otherwise.
/// The dynamics read the collisions; our contact finder reads the events, so a layer can push
/// bodies around in the dynamics without costing a pair search (corpses nobody listens to). The
/// game gives the numbers their names.
class LayerMatrix final {
public:
    static constexpr int LAYER_COUNT = 32;

    LayerMatrix() { _rows.fill(UINT32_MAX); }

    void SetCollision(int layerA, int layerB, bool collide);
    /// Whether a pair that collides also raises events (it does unless silenced here). A pair that
    /// does not collide raises none either way.
    void SetEvents(int layerA, int layerB, bool raise);
    bool Collides(int layerA, int layerB) const { return (_rows[layerA & 31] >> (layerB & 31)) & 1u; }
    bool RaisesEvents(int layerA, int layerB) const { return (EventRow(layerA) >> (layerB & 31)) & 1u; }
    /// Mask of the layers that collide with `layer`.
    uint32_t Row(int layer) const { return _rows[layer & 31]; }
    /// Mask of the layers whose pairs with `layer` raise events.
    uint32_t EventRow(int layer) const { return _rows[layer & 31] & ~_silentRows[layer & 31]; }
    /// Mask of the layers that raise no event with any layer.
    uint32_t QuietLayers() const;

private:
    static void SetBit(std::array<uint32_t, LAYER_COUNT>& rows, int layerA, int layerB, bool set);

    std::array<uint32_t, LAYER_COUNT> _rows{};
    std::array<uint32_t, LAYER_COUNT> _silentRows{};
};

} // namespace crowdrig
