#include "engine/core/ComponentStores.h"

#include <cassert>
#include <typeinfo>

namespace crowdrig {

void ComponentStores::Make(uint32_t id, std::unique_ptr<ComponentStoreBase> store,
                           const std::vector<Component*>& enabled) {
    if (id >= _stores.size()) {
        _stores.resize(id + 1);
    }
    _stores[id] = std::move(store);
    _storesByClass.clear(); // every class must ask again whether it joins the new store
    for (Component* component : enabled) {
        if (component != nullptr && _stores[id]->Accepts(*component)) {
            Join(*component, id);
        }
    }
}

const std::vector<uint32_t>& ComponentStores::StoresFor(const Component& component) {
    auto [it, added] = _storesByClass.try_emplace(std::type_index(typeid(component)));
    if (added) {
        for (uint32_t id = 0; id < _stores.size(); ++id) {
            if (_stores[id] != nullptr && _stores[id]->Accepts(component)) {
                it->second.push_back(id);
            }
        }
    }
    return it->second;
}

void ComponentStores::Join(Component& component, uint32_t id) {
    for (Component::StoreSlot& slot : component._storeSlots) {
        if (slot.store == Component::StoreSlot::NONE) {
            slot.store = static_cast<uint16_t>(id);
            slot.index = static_cast<uint32_t>(_stores[id]->_items.size());
            _stores[id]->_items.push_back(&component);
            return;
        }
    }
    assert(false && "a component class is in more stores than Component::MAX_STORES");
}

void ComponentStores::Enabled(Component& component) {
    for (uint32_t id : StoresFor(component)) {
        Join(component, id);
    }
}

void ComponentStores::Disabled(Component& component) {
    for (Component::StoreSlot& slot : component._storeSlots) {
        if (slot.store != Component::StoreSlot::NONE) {
            ComponentStoreBase& store = *_stores[slot.store];
            store._items[slot.index] = nullptr;
            ++store._holes;
            slot = {};
        }
    }
}

void ComponentStores::Compact() {
    for (uint32_t id = 0; id < _stores.size(); ++id) {
        ComponentStoreBase* store = _stores[id].get();
        if (store == nullptr || store->_holes == 0) {
            continue;
        }
        size_t out = 0;
        for (Component* component : store->_items) {
            if (component == nullptr) {
                continue;
            }
            for (Component::StoreSlot& slot : component->_storeSlots) {
                if (slot.store == id) {
                    slot.index = static_cast<uint32_t>(out);
                }
            }
            store->_items[out++] = component;
        }
        store->_items.resize(out);
        store->_holes = 0;
    }
}

} // namespace crowdrig
