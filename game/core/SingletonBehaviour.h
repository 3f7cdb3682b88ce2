#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/GameWorld.h"

#include <cstdint>

namespace crowdrig {

/// A component that exists once per run. The first one created becomes persistent and stays
/// `Instance`; a later copy (say, brought in again by a reloaded scene) removes its own scene
/// object at the end of the frame.
///
/// Derived classes that override OnCreate call SingletonBehaviour<T>::OnCreate() first and stop
/// when IsDuplicate(); those that override OnRemove call the base one too.
template <class T> class SingletonBehaviour : public Component {
public:
    /// The cached instance; when none is cached, the first active T in the bound world (see
    /// GameWorld), cached. Null when there is none.
    static T* Instance() {
        if (T* cached = Cached()) {
            return cached;
        }
        World* world = GameWorld::Current();
        return world != nullptr ? FindAndCache(*world) : nullptr;
    }

    void OnCreate() override {
        T* instance = Cached();
        if (instance == nullptr) {
            instance = FindAndCache(GetWorld());
        }
        if (instance != static_cast<T*>(this)) {
            _isDuplicate = true;
            GetWorld().Remove(Owner());
            return;
        }
        Owner().SetPersistent(true);
    }

    void OnRemove() override {
        if (_instance == static_cast<T*>(this)) {
            _instance = nullptr;
        }
    }

protected:
    SingletonBehaviour() = default;
    /// True once OnCreate found another instance: this one is on its way out.
    bool IsDuplicate() const { return _isDuplicate; }

private:
    static T* Cached() {
        if (_instance != nullptr && _cacheGeneration != GameWorld::Generation()) {
            _instance = nullptr; // the bound world changed since this was cached
        }
        return _instance;
    }
    static T* FindAndCache(World& world) {
        _instance = world.FindFirstComponent<T>();
        _cacheGeneration = GameWorld::Generation();
        return _instance;
    }

    static inline T* _instance = nullptr;
    static inline uint64_t _cacheGeneration = 0;
    bool _isDuplicate = false;
};

} // namespace crowdrig
