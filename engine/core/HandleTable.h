#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace crowdrig {

class Object;

/// Slots of live objects with generations, so a handle to a removed object reads null even after
/// its slot is reused.
class HandleTable final {
public:
    struct Id {
        uint32_t index = 0;
        uint32_t generation = 0; // 0 is never a live generation
    };

    Id Add(Object* object);
    void Remove(Id id);
    Object* Get(Id id) const {
        if (id.generation == 0 || id.index >= _slots.size()) {
            return nullptr;
        }
        const Slot& slot = _slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    size_t LiveCount() const { return _slots.size() - _free.size(); }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;
};

} // namespace crowdrig
