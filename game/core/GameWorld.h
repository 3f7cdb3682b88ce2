#pragma once
#include <cstdint>

namespace crowdrig {

class GameContext;
class World;

/// The world the game's static helpers (InGameEvents, LevelFlags, GameSetting, Logger,
/// SingletonBehaviour<T>::Instance) work in, through its GameContext. The app binds its one world
/// at start; a test binds each of its worlds for its lifetime, so two test worlds in sequence
/// never see each other's state.
class GameWorld final {
public:
    /// The bound world, or null when none is bound.
    static World* Current() { return _current; }
    /// The bound world's game context (made at Bind), or null when none is bound.
    static GameContext* CurrentContext() { return _currentContext; }
    /// Changes every time the binding changes; caches keyed on it drop stale entries.
    static uint64_t Generation() { return _generation; }
    static void Bind(World& world);
    /// Unbinds `world` if it is the bound one.
    static void Unbind(World& world);

    /// Binds a world for the scope's lifetime.
    class Binding final {
    public:
        explicit Binding(World& world) : _world(world) { Bind(world); }
        ~Binding() { Unbind(_world); }
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;

    private:
        World& _world;
    };

private:
    static inline World* _current = nullptr;
    static inline GameContext* _currentContext = nullptr;
    static inline uint64_t _generation = 0;
};

} // namespace crowdrig
