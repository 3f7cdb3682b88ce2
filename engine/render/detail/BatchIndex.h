#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace crowdrig {

class Mesh;
class Material;

/// Which group a mesh and material pair draws in. Open addressing in one array that keeps its
/// room, so a scene whose pairs come and go (material instances made for a flash, say) looks
/// pairs up and adds them without the heap once the array is big enough.
class BatchIndex final {
public:
    static constexpr uint32_t NONE = UINT32_MAX;

    /// The pair's group, or NONE.
    uint32_t Find(const Mesh* mesh, const Material* material) const {
        if (_slots.empty()) {
            return NONE;
        }
        const size_t mask = _slots.size() - 1;
        for (size_t i = Home(mesh, material);; i = (i + 1) & mask) {
            const Slot& slot = _slots[i];
            if (slot.group == NONE || (slot.mesh == mesh && slot.material == material)) {
                return slot.group;
            }
        }
    }
    /// The pair must not be in the index yet.
    void Add(const Mesh* mesh, const Material* material, uint32_t group);
    /// Forgets every pair; the room stays.
    void Clear();

private:
    struct Slot {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        uint32_t group = NONE;
    };

    /// Fibonacci hashing: the multiply mixes every bit of both pointers into the top ones.
    size_t Home(const Mesh* mesh, const Material* material) const {
        const uint64_t key = reinterpret_cast<uintptr_t>(mesh) ^ (reinterpret_cast<uintptr_t>(material) << 1);
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> _shift);
    }
    void Grow();

    std::vector<Slot> _slots; // a power of two long, at most a quarter of it used: short probes
    unsigned _shift = 64;     // 64 less the bits of a slot number
    size_t _used = 0;
};

} // namespace crowdrig
