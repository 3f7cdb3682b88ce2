#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/ContextValue.h"
#include "game/core/GameContext.h"
#include "game/core/GameWorld.h"

namespace crowdrig {

/// A component that exists once per run. The first one created becomes persistent and stays
/// `Instance`; a later copy (say, brought in again by a reloaded scene) removes its own scene
/// object at the end of the frame. The instance is kept in the world's game context, so each
/// world has its own.
///
/// Derived classes that override OnCreate call SingletonBehaviour<T>::OnCreate() first and stop
/// when IsDuplicate(); those that override OnRemove call the base one too.
template <class T> class SingletonBehaviour : public Component {
public:
    /// The bound world's instance: the one kept, or else the first active T there, kept. Null
    /// when there is none or no world is bound.
    static T* Instance() {
        GameContext* context = GameContext::Current();
        return context != nullptr ? Find(*GameWorld::Current(), *context) : nullptr;
    }

    void OnCreate() override {
        if (Find(GetWorld(), GameContext::Of(GetWorld())) != static_cast<T*>(this)) {
            _isDuplicate = true;
            GetWorld().Remove(Owner());
            return;
        }
        Owner().SetPersistent(true);
    }

    void OnRemove() override {
        T*& kept = _instance.In(GameContext::Of(GetWorld()));
        if (kept == static_cast<T*>(this)) {
            kept = nullptr;
        }
    }

protected:
    SingletonBehaviour() = default;
    /// True once OnCreate found another instance: this one is on its way out.
    bool IsDuplicate() const { return _isDuplicate; }

private:
    static T* Find(World& world, GameContext& context) {
        T*& kept = _instance.In(context);
        if (kept == nullptr) {
            kept = world.FindFirstComponent<T>();
        }
        return kept;
    }

    static inline ContextValue<T*> _instance{nullptr};
    bool _isDuplicate = false;
};

} // namespace crowdrig
