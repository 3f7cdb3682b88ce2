#pragma once
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/WorldShape.h"

#include <cstdint>
#include <vector>

namespace crowdrig {

class Collider;

namespace detail {

class ContactFinder;
class ProxyRegistry;
struct ColliderProxy;

/// Ray casts and sphere overlaps over the grid of the contact finder and its big colliders. The
/// caller brings the colliders up to date first.
class CollisionQueries final {
public:
    CollisionQueries(ProxyRegistry& registry, const ContactFinder& contacts);

    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                 RaycastHit& hit, bool includeTriggers);
    size_t OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& out,
                         bool includeTriggers);
    bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask, bool includeTriggers);

private:
    void NewQuery();
    bool QueryAccepts(const ColliderProxy& proxy, uint32_t layerMask, bool includeTriggers) const;
    /// Calls `test(slot)` for every collider whose bounds may touch `bounds`, big ones first;
    /// stops when it returns true. Returns whether one did.
    template <typename Test> bool VisitSphereCandidates(const Aabb& bounds, Test&& test);

    ProxyRegistry& _registry;
    const ContactFinder& _contacts;
    uint32_t _queryStamp = 0;
};

} // namespace detail
} // namespace crowdrig
