#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <vector>

namespace crowdrig::detail {

/// Bullet's hashed pair cache, counting each object's pairs. Bullet walks every pair twice for
/// each object it takes out; an object whose pairs already left with the others leaving (see
/// DynamicsWorld::DropPairs) skips both walks.
class CountingPairCache final : public btHashedOverlappingPairCache {
public:
    /// Counts the objects whose ids run from 0 to `capacity`; others are walked for as before.
    explicit CountingPairCache(int capacity) : _pairsOf(static_cast<size_t>(capacity) + 1, 0) {}

    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

    /// The pairs the object is in, or -1 when it is not counted.
    int PairsOf(const btBroadphaseProxy* proxy) const {
        return Counted(proxy) ? _pairsOf[static_cast<size_t>(proxy->m_uniqueId)] : -1;
    }

private:
    bool Counted(const btBroadphaseProxy* proxy) const {
        return proxy->m_uniqueId >= 0 && static_cast<size_t>(proxy->m_uniqueId) < _pairsOf.size();
    }
    void Count(const btBroadphaseProxy* proxy, int change);

    std::vector<int> _pairsOf; // by object id
};

} // namespace crowdrig::detail
