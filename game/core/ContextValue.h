#pragma once
#include "game/core/GameContext.h"

#include <cassert>
#include <cstdint>
#include <utility>

namespace crowdrig {

/// A static of the game whose value lives in the game context of a world: each world starts
/// from `initial`, and what one world sets the next never sees. Reads and writes go to the
/// bound world's value; with no world bound a read gives the initial value.
template <class T> class ContextValue final {
public:
    ContextValue() : _slot(GameContext::NewSlot()) {}
    explicit ContextValue(T initial) : _slot(GameContext::NewSlot()), _initial(std::move(initial)) {}
    ContextValue(const ContextValue&) = delete;
    ContextValue& operator=(const ContextValue&) = delete;

    /// The bound world's value.
    T& Get() const {
        if (GameContext* context = GameContext::Current()) {
            return In(*context);
        }
        _unbound = _initial; // what a world would start from; a write to it is lost
        return _unbound;
    }
    /// The value in that context, whichever world is bound.
    T& In(GameContext& context) const {
        return context.At<T>(_slot, [this] { return _initial; });
    }

    operator const T&() const { return Get(); }
    ContextValue& operator=(const T& value) {
        assert(GameContext::Current() != nullptr &&
               "a game static was set with no world bound (GameWorld::Binding)");
        Get() = value;
        return *this;
    }

private:
    uint32_t _slot;
    T _initial{};
    mutable T _unbound{};
};

} // namespace crowdrig
