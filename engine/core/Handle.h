#pragma once
#include "engine/core/HandleTable.h"
#include "engine/core/Object.h"

#include <cassert>
#include <type_traits>

namespace crowdrig {

/// Defined in World.cpp; kept out of this header so that Handle.h needs no World.
const HandleTable& WorldHandles(const World& world);

/// A weak reference to a scene object or component: reads null once its target is removed.
/// This is what is kept across frames, never a raw pointer.
template <class T> class Handle final {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target != nullptr) {
            const Object& base = *target;
            _table = &WorldHandles(base.GetWorld());
            _id = base.HandleId();
        }
    }
    Handle(T& target) : Handle(&target) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    /// The target, or null once it has been removed.
    T* Get() const {
        if (_table == nullptr) {
            return nullptr;
        }
        Object* object = _table->Get(_id);
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(object);
        } else {
            return dynamic_cast<T*>(object);
        }
    }
    /// Following a dead handle is a fault of the caller: test the handle first.
    T* operator->() const {
        T* target = Get();
        assert(target != nullptr && "followed a handle whose target is gone");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    /// Whether both were made from the same target, alive or not: a comparison of ids, cheaper
    /// than following either. A handle made from null refers to nothing, not even another null.
    bool Refers(const Handle& other) const {
        return _table != nullptr && _table == other._table && _id.index == other._id.index &&
               _id.generation == other._id.generation;
    }

private:
    const HandleTable* _table = nullptr;
    HandleTable::Id _id;
};

} // namespace crowdrig
