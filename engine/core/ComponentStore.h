#pragma once
#include "engine/core/Component.h"

#include <cstddef>
#include <type_traits>
#include <vector>

namespace crowdrig {

/// The enabled components on active objects that are of one type, in the order they were enabled.
/// The world keeps it up to date as components are enabled and disabled, so systems walk it in
/// place instead of searching the scene. A disabled component leaves a hole that the world closes
/// at the end of the frame; walks skip holes and components whose removal has been asked.
class ComponentStoreBase {
public:
    virtual ~ComponentStoreBase() = default;
    ComponentStoreBase(const ComponentStoreBase&) = delete;
    ComponentStoreBase& operator=(const ComponentStoreBase&) = delete;

    /// Whether a component of this dynamic type belongs here (asked once per type, not per frame).
    virtual bool Accepts(const Component& component) const = 0;

protected:
    ComponentStoreBase() = default;
    std::vector<Component*> _items;

private:
    friend class ComponentStores;
    size_t _holes = 0;
};

/// The store of every enabled component that is a T (derived classes included). A walk covers
/// the components enabled when it began; those enabled during it are seen by the next one.
template <class T> class ComponentStore final : public ComponentStoreBase {
    static_assert(std::is_base_of_v<Component, T>, "stores hold components");

public:
    class Iterator final {
    public:
        Iterator(const std::vector<Component*>& items, size_t index, size_t end)
            : _items(&items), _index(index), _end(end) {
            SkipGone();
        }
        T* operator*() const { return static_cast<T*>((*_items)[_index]); }
        Iterator& operator++() {
            ++_index;
            SkipGone();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return _index != other._index; }

    private:
        void SkipGone() {
            while (_index < _end && ((*_items)[_index] == nullptr || !(*_items)[_index]->IsAlive())) {
                ++_index;
            }
        }
        const std::vector<Component*>* _items;
        size_t _index;
        size_t _end;
    };

    bool Accepts(const Component& component) const override {
        return dynamic_cast<const T*>(&component) != nullptr;
    }
    Iterator begin() const { return {_items, 0, _items.size()}; }
    Iterator end() const { return {_items, _items.size(), _items.size()}; }
    /// The earliest enabled one still alive, or null.
    T* First() const {
        const Iterator first = begin();
        return first != end() ? *first : nullptr;
    }
};

} // namespace crowdrig
