#pragma once
#include "engine/core/ComponentStore.h"
#include "engine/core/TypeSlot.h"

#include <array>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

namespace crowdrig {

/// One world's stores of enabled components by type. A store is made the first time someone asks
/// for it, filled from the components enabled so far; from then on enabling and disabling keep it
/// current. Which stores a component class joins is worked out once per class.
class ComponentStores final {
public:
    /// `enabled` lists the world's enabled components (holes allowed), to fill a new store.
    template <class T> ComponentStore<T>& Of(const std::vector<Component*>& enabled) {
        const uint32_t id = detail::TypeSlot<ComponentStores, T>();
        if (id >= _stores.size() || _stores[id] == nullptr) {
            Make(id, std::make_unique<ComponentStore<T>>(), enabled);
        }
        return static_cast<ComponentStore<T>&>(*_stores[id]);
    }

    /// Whether the component is in the store of T, made first if need be: a type test without a
    /// cast, for walks over many components.
    template <class T> bool Holds(const Component& component, const std::vector<Component*>& enabled) {
        const uint32_t id = detail::TypeSlot<ComponentStores, T>();
        if (id >= _stores.size() || _stores[id] == nullptr) {
            Make(id, std::make_unique<ComponentStore<T>>(), enabled);
        }
        for (const Component::StoreSlot& slot : component._storeSlots) {
            if (slot.store == id) {
                return true;
            }
        }
        return false;
    }

    void Enabled(Component& component);
    void Disabled(Component& component);
    /// Closes the holes left by disabled components; only between walks (the end of a frame).
    void Compact();

private:
    /// The stores one component class joins, worked out the first time the class is enabled.
    struct ClassStores {
        const std::type_info* type = nullptr; // null: a free entry
        uint8_t count = 0;
        std::array<uint16_t, Component::MAX_STORES> ids{};
    };

    void Make(uint32_t id, std::unique_ptr<ComponentStoreBase> store, const std::vector<Component*>& enabled);
    void Join(Component& component, uint32_t id);
    const ClassStores& StoresFor(const Component& component);
    void Rehash(size_t capacity);

    std::vector<std::unique_ptr<ComponentStoreBase>> _stores; // by store id; null until asked for
    // Open addressing by the class's hash, in room made up front, so a class first enabled in
    // the middle of play (or every class again after a new store) takes nothing from the heap.
    std::vector<ClassStores> _storesByClass = std::vector<ClassStores>(INITIAL_CLASSES);
    size_t _classCount = 0;
    static constexpr size_t INITIAL_CLASSES = 512; // a power of two
};

} // namespace crowdrig
