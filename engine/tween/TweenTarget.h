#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <cstdint>

namespace crowdrig {

class Transform;

/// What a tween is about, so that "every tween on this transform" can be found. An object target
/// is held weakly: once the object is removed its tweens die silently. A plain id serves targets
/// that are not scene objects.
class TweenTarget final {
public:
    TweenTarget() = default;
    TweenTarget(const Object& object);
    /// A transform is known by its scene object.
    TweenTarget(const Transform& transform);
    static TweenTarget FromId(uint64_t id);

    bool IsSet() const { return _kind != Kind::None; }
    /// An object target whose object has been removed (or is being removed this frame).
    bool IsGone() const;
    bool operator==(const TweenTarget& other) const { return _kind == other._kind && _key == other._key; }

private:
    enum class Kind : uint8_t { None, Object, Id };
    Kind _kind = Kind::None;
    uint64_t _key = 0;
    Handle<Object> _object;
};

} // namespace crowdrig
