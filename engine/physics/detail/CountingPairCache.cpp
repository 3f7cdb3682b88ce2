/*
 * Keeps a pair count per broadphase object by watching the cache's size around each add and
 * remove, then uses a count of zero to skip the base class's walks over all pairs.
 */
#include "engine/physics/detail/CountingPairCache.h"

namespace crowdrig::detail {

btBroadphasePair* CountingPairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
    // A pair already present or filtered out leaves the size as it was, so asking twice for the
    // same pair counts it once.
    if (getNumOverlappingPairs() > before) {
        Count(a, 1);
        Count(b, 1);
    }
    return pair;
}

void* CountingPairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                               btDispatcher* dispatcher) {
    // Bullet's own walks that drop pairs come through here too.
    const int before = getNumOverlappingPairs();
    void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
    // The returned info can be null for a removed pair too, so the size decides.
    if (getNumOverlappingPairs() < before) {
        Count(a, -1);
        Count(b, -1);
    }
    return info;
}

void CountingPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // An uncounted object gives -1, not 0, and so still gets its walk.
    if (PairsOf(proxy) != 0) {
        btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
    }
}

void CountingPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                              btDispatcher* dispatcher) {
    if (PairsOf(proxy) != 0) {
        btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
    }
}

void CountingPairCache::Count(const btBroadphaseProxy* proxy, int change) {
    if (Counted(proxy)) {
        _pairsOf[static_cast<size_t>(proxy->m_uniqueId)] += change;
    }
}

} // namespace crowdrig::detail
