#pragma once
#include <array>
#include <cstdint>

namespace crowdrig {

/// Which of the 32 numbered layers collide with which. Symmetric; every pair collides until
/// content says otherwise. The game gives the numbers their names.
class LayerMatrix final {
public:
    static constexpr int LAYER_COUNT = 32;

    LayerMatrix() { _rows.fill(UINT32_MAX); }

    void SetCollision(int layerA, int layerB, bool collide);
    bool Collides(int layerA, int layerB) const { return (_rows[layerA & 31] >> (layerB & 31)) & 1u; }
    /// Mask of the layers that collide with `layer`.
    uint32_t Row(int layer) const { return _rows[layer & 31]; }

private:
    std::array<uint32_t, LAYER_COUNT> _rows{};
};

} // namespace crowdrig
