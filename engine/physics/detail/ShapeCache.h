#pragma once
#include "engine/math/Math.h"
#include "engine/physics/ShapeKind.h"

#include <map>
#include <tuple>

class btCollisionShape;

namespace crowdrig::detail {

struct WorldShape;

/// Bullet shapes shared by size: every ragdoll bone of one model, every wall of one size, uses
/// the same shape, made the first time that size is asked for and kept until the cache goes.
class ShapeCache final {
public:
    ShapeCache() = default;
    ~ShapeCache();
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    /// The shape of a world shape's kind and size (its place is not part of it).
    btCollisionShape* Get(const WorldShape& shape);
    size_t Size() const { return _shapes.size(); }

private:
    using Key = std::tuple<ShapeKind, float, float, float>;
    std::map<Key, btCollisionShape*> _shapes;
};

} // namespace crowdrig::detail
