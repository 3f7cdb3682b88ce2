/*
 * Keeps lists of enabled components by type, and a hash table of which lists each class joins.
 * Enabled looks up the class and appends the component to its lists, noting each place in the
 * component; Disabled uses those notes to blank the entries without a search. Blanks stay until
 * Compact closes them, so a walk in progress keeps its indexes.
 */
#include "engine/core/ComponentStores.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

namespace crowdrig {

void ComponentStores::Make(uint32_t id, std::unique_ptr<ComponentStoreBase> store,
                           const std::vector<Component*>& enabled) {
    if (id >= _stores.size()) {
        _stores.resize(id + 1);
    }
    _stores[id] = std::move(store);
    // Every class must ask again whether it joins the new store.
    std::fill(_storesByClass.begin(), _storesByClass.end(), ClassStores{});
    // The table keeps its size; only its entries are forgotten.
    _classCount = 0;
    for (Component* component : enabled) {
        if (component != nullptr && _stores[id]->Accepts(*component)) {
            // Joins this store alone: going through Enabled would list the component a second time
            // in its other stores.
            Join(*component, id);
        }
    }
}

// The reference points into the table, so it holds only until the table is next cleared or grown.
const ComponentStores::ClassStores& ComponentStores::StoresFor(const Component& component) {
    const std::type_info& type = typeid(component);
    // The mask needs a power-of-two size: with 512 entries, hash 1030 & 511 starts at entry 6.
    const size_t mask = _storesByClass.size() - 1;
    size_t slot = type.hash_code() & mask;
    while (_storesByClass[slot].type != nullptr) {
        // Different classes may share a hash code, so the types themselves are compared.
        if (*_storesByClass[slot].type == type) {
            return _storesByClass[slot];
        }
        slot = (slot + 1) & mask;
    }
    ClassStores entry;
    entry.type = &type;
    for (uint32_t id = 0; id < _stores.size(); ++id) {
        if (_stores[id] != nullptr && _stores[id]->Accepts(component)) {
            assert(entry.count < Component::MAX_STORES &&
                   "a component class is in more stores than Component::MAX_STORES");
            if (entry.count < Component::MAX_STORES) {
                entry.ids[entry.count++] = static_cast<uint16_t>(id);
            }
        }
    }
    // Keeps the table at most three quarters full, so a probe always meets a free entry. With 512
    // entries, the 384th class still fits (1536 is not above 1536) and the 385th doubles the
    // table.
    if ((_classCount + 1) * 4 > _storesByClass.size() * 3) {
        Rehash(_storesByClass.size() * 2);
        // Growing moves the entries, so the slot found above no longer applies and the search
        // starts over.
        return StoresFor(component);
    }
    // Stored even when the class joins no store, so that answer is not worked out again either.
    _storesByClass[slot] = entry;
    ++_classCount;
    return _storesByClass[slot];
}

void ComponentStores::Rehash(size_t capacity) {
    std::vector<ClassStores> old(capacity);
    // After the swap `old` holds the entries and the table is empty at its new size.
    old.swap(_storesByClass);
    const size_t mask = capacity - 1;
    for (const ClassStores& entry : old) {
        if (entry.type == nullptr) {
            continue;
        }
        size_t slot = entry.type->hash_code() & mask;
        while (_storesByClass[slot].type != nullptr) {
            slot = (slot + 1) & mask;
        }
        _storesByClass[slot] = entry;
    }
}

void ComponentStores::Join(Component& component, uint32_t id) {
    for (Component::StoreSlot& slot : component._storeSlots) {
        if (slot.store == Component::StoreSlot::NONE) {
            slot.store = static_cast<uint16_t>(id);
            // Read before the push, so it is the index the component is about to get.
            slot.index = static_cast<uint32_t>(_stores[id]->_items.size());
            _stores[id]->_items.push_back(&component);
            return;
        }
    }
    assert(false && "a component class is in more stores than Component::MAX_STORES");
}

void ComponentStores::Enabled(Component& component) {
    const ClassStores& stores = StoresFor(component);
    for (uint8_t i = 0; i < stores.count; ++i) {
        Join(component, stores.ids[i]);
    }
}

void ComponentStores::Disabled(Component& component) {
    for (Component::StoreSlot& slot : component._storeSlots) {
        if (slot.store != Component::StoreSlot::NONE) {
            ComponentStoreBase& store = *_stores[slot.store];
            // Erasing instead would shift later components away from their recorded indexes.
            store._items[slot.index] = nullptr;
            ++store._holes;
            // Freed for the next Join; it also makes a second call for the same component do
            // nothing.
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
        // Slides the survivors down in order: with a hole at index 1 of three, the component at 2
        // moves to 1 and its slot is rewritten to match. `out` never passes the entry being read,
        // so nothing unread is overwritten.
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
