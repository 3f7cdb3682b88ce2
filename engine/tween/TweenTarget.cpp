/*
 * Reduces an object, a transform's owner or a plain id to a kind and a key to compare, and reports
 * when the object is gone.
 */
#include "engine/tween/TweenTarget.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace crowdrig {

TweenTarget::TweenTarget(const Object& object)
    : _kind(Kind::Object),
      _key(static_cast<uint64_t>(object.HandleId().generation) << 32 | object.HandleId().index),
      _object(const_cast<Object*>(&object)) {}

TweenTarget::TweenTarget(const Transform& transform)
    : TweenTarget(static_cast<const Object&>(transform.Owner())) {}

TweenTarget TweenTarget::FromId(uint64_t id) {
    TweenTarget target;
    target._kind = Kind::Id;
    target._key = id;
    return target;
}

bool TweenTarget::IsGone() const {
    if (_kind != Kind::Object) {
        return false;
    }
    const Object* object = _object.Get();
    return object == nullptr || !object->IsAlive();
}

} // namespace crowdrig
