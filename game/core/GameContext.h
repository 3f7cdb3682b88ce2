#pragma once
#include "engine/core/TypeSlot.h"
#include "engine/core/WorldSystem.h"
#include "game/core/EventHub.h"
#include "game/core/GameWorld.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace crowdrig {

class World;

/// The game's shared state of one world: its event bus, and one record of each kind the game's
/// static accessors keep (level flags, settings, singletons, the debug window's editing
/// settings, ...). The world owns it, so a new world starts from nothing and two worlds share
/// nothing; the statics the game names (`InGameEvents`, `LevelFlags`, `GameSetting`,
/// `Instance()`) read the bound world's (see GameWorld).
class GameContext final : public WorldSystem {
public:
    /// The context of `world`, made the first time it is asked for.
    static GameContext& Of(World& world);
    /// The bound world's context, or null when no world is bound.
    static GameContext* Current() { return GameWorld::CurrentContext(); }

    EventHub& Events() { return _events; }

    /// The record of type `State`, value-initialized on first use. Layers above this one keep
    /// their state here without this class knowing their types.
    template <class State> State& Get() {
        return At<State>(detail::TypeSlot<GameContext, State>(), [] { return State{}; });
    }
    /// A numbered record made from `make()` on first use (ContextValue numbers its statics so).
    template <class State, class Make> State& At(uint32_t slot, Make&& make) {
        if (slot >= _states.size()) {
            _states.resize(slot + 1);
        }
        std::unique_ptr<AnyState>& held = _states[slot];
        if (held == nullptr) {
            held = std::make_unique<Held<State>>(make());
        }
        return static_cast<Held<State>&>(*held).value;
    }
    /// A fresh slot number for At.
    static uint32_t NewSlot() { return detail::NextTypeSlot<GameContext>(); }

private:
    struct AnyState {
        virtual ~AnyState() = default;
    };
    template <class State> struct Held final : AnyState {
        explicit Held(State initial) : value(std::move(initial)) {}
        State value;
    };

    EventHub _events;
    std::vector<std::unique_ptr<AnyState>> _states; // by slot number; null: not used yet
};

} // namespace crowdrig
