#pragma once
#include "engine/core/HandleTable.h"

namespace crowdrig {

class World;

/// What scene objects and components share: the world they live in and a slot in its handle
/// table, which is what weak handles point at.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    World& GetWorld() const { return *_world; }
    HandleTable::Id HandleId() const { return _handleId; }
    /// False once removal has been requested; the object still exists until the end of the frame.
    bool IsAlive() const { return !_removalPending; }

protected:
    Object() = default;
    bool _removalPending = false;

private:
    friend class World;
    friend class SceneObject;
    World* _world = nullptr;
    HandleTable::Id _handleId;
};

} // namespace crowdrig
