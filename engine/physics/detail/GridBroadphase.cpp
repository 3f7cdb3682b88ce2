/*
 * Keeps Bullet's overlap pairs up to date by looking only at objects whose bounds were set since
 * the last update. createProxy and setAabb store the bounds, file the object in the grid or the
 * list of big ones, and queue it as moved, but search for no pairs. calculateOverlappingPairs then
 * works through the queue: it drops ended pairs, finds begun ones and last takes the current
 * bounds as the new `before`. destroyProxy removes its object's pairs at once, without waiting for
 * that update.
 */
#include "engine/physics/detail/GridBroadphase.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <algorithm>
#include <cassert>

namespace crowdrig::detail {

namespace {

/// The broadphase's reported reach; the grid itself has none.
constexpr float WORLD_HALF_SIZE = 5000.0f;

Aabb ToAabb(const btVector3& min, const btVector3& max) {
    return {Vec3(min.x(), min.y(), min.z()), Vec3(max.x(), max.y(), max.z())};
}

/// Bullet's own filter test, as the pair cache applies it.
bool PassesFilter(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    // Both directions must agree: group 1 with mask 3 against group 2 with mask 2 fails, since 1 &
    // 2 is 0, although 2 & 3 is not.
    return (a.m_collisionFilterGroup & b.m_collisionFilterMask) != 0 &&
           (b.m_collisionFilterGroup & a.m_collisionFilterMask) != 0;
}

} // namespace

GridBroadphase::GridBroadphase(int capacity, btOverlappingPairCache* pairs, float cellSize, float cellHeight)
    : _pairs(pairs), _proxies(static_cast<size_t>(capacity) + 1), _grid(cellSize, cellHeight) {
    assert(capacity > 0);
    _free.reserve(static_cast<size_t>(capacity));
    // Pushed from the top down so that pop_back gives 1 first. Stopping at 1 leaves slot 0 out and
    // keeps the unsigned counter from wrapping.
    for (auto i = static_cast<uint32_t>(capacity); i >= 1; --i) {
        _free.push_back(i);
    }
    _big.reserve(static_cast<size_t>(capacity));
    // An index can be queued twice between updates: destroyProxy leaves its entry behind, and a
    // new object in the same slot adds another.
    _moved.reserve(static_cast<size_t>(capacity) * 2);
    Reserve(std::min(capacity, 64));
}

void GridBroadphase::Reserve(int objects) {
    _grid.KeepRoomFor(static_cast<size_t>(objects) + 1); // indices are handed out lowest first, from 1
}

btBroadphaseProxy* GridBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                               int shapeType, void* userPtr, int collisionFilterGroup,
                                               int collisionFilterMask, btDispatcher* dispatcher) {
    (void)shapeType;
    (void)dispatcher;
    if (_free.empty()) {
        assert(false && "more objects than the broadphase was made for");
        return nullptr;
    }
    const uint32_t index = _free.back();
    _free.pop_back();
    Proxy& p = At(index);
    // Clears what the slot's last user left. With `paired` false, PairIfBegun ignores `before`, so
    // every overlap of a new object counts as begun.
    p = Proxy();
    p.m_clientObject = userPtr;
    p.m_collisionFilterGroup = collisionFilterGroup;
    p.m_collisionFilterMask = collisionFilterMask;
    p.m_aabbMin = aabbMin;
    p.m_aabbMax = aabbMax;
    p.m_uniqueId = static_cast<int>(index);
    p.index = index;
    p.live = true;
    p.box = ToAabb(aabbMin, aabbMax);
    _end = std::max(_end, index + 1);
    Place(p);
    MarkMoved(p);
    return &p;
}

void GridBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto& p = static_cast<Proxy&>(*proxy);
    if (p.big) {
        _big.erase(std::find(_big.begin(), _big.end(), p.index));
    } else {
        _grid.Remove(p.index);
    }
    // Must come before the slot is freed: the cached pairs point at this proxy, which the next
    // createProxy may reuse.
    _pairs->removeOverlappingPairsContainingProxy(&p, dispatcher);
    p.live = false;
    p.moved = false; // a stale entry in the moved list is skipped
    _free.push_back(p.index);
    // Steps back over dead slots at the end only. With 1, 2 and 5 live, destroying 5 takes _end
    // from 6 to 3; destroying 2 instead leaves it at 6.
    while (_end > 1 && !At(_end - 1).live) {
        --_end;
    }
}

void GridBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher* dispatcher) {
    (void)dispatcher;
    auto& p = static_cast<Proxy&>(*proxy);
    p.m_aabbMin = aabbMin;
    p.m_aabbMax = aabbMax;
    p.box = ToAabb(aabbMin, aabbMax);
    Place(p);
    MarkMoved(p);
}

void GridBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void GridBroadphase::Place(Proxy& p) {
    int32_t lo[3];
    int32_t hi[3];
    _grid.CellRange(p.box, lo, hi);
    // The range includes both ends, hence the + 1. A box over 4 x 4 x 2 cells makes 32 and stays
    // in the grid; 4 x 4 x 3 makes 48 and is big.
    const int64_t cells = static_cast<int64_t>(hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1);
    const bool big = cells > MAX_CELLS;
    // `big` and membership of _big change together; the erasures here and in destroyProxy rely on
    // finding the index there.
    if (big != p.big) {
        if (big) {
            _grid.Remove(p.index);
            _big.push_back(p.index);
        } else {
            _big.erase(std::find(_big.begin(), _big.end(), p.index));
        }
        p.big = big;
    }
    if (!big) {
        _grid.Place(p.index, p.index, 0, p.box, lo, hi);
    }
}

void GridBroadphase::MarkMoved(Proxy& p) {
    if (!p.moved) {
        p.moved = true;
        _moved.push_back(p.index);
    }
}

void GridBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                             btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                             const btVector3& aabbMax) {
    (void)rayFrom;
    (void)rayTo;
    (void)aabbMin;
    (void)aabbMax;
    for (uint32_t i = 1; i < _end; ++i) {
        if (At(i).live) {
            rayCallback.process(&At(i));
        }
    }
}

void GridBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                              btBroadphaseAabbCallback& callback) {
    // Compares with the current boxes, so moves count before the next pair update. Collision
    // filters are not applied.
    const Aabb box = ToAabb(aabbMin, aabbMax);
    for (uint32_t i = 1; i < _end; ++i) {
        if (At(i).live && At(i).box.Overlaps(box)) {
            callback.process(&At(i));
        }
    }
}

void GridBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin.setValue(-WORLD_HALF_SIZE, -WORLD_HALF_SIZE, -WORLD_HALF_SIZE);
    aabbMax.setValue(WORLD_HALF_SIZE, WORLD_HALF_SIZE, WORLD_HALF_SIZE);
}

void GridBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    if (_moved.empty()) {
        return;
    }
    DropEndedPairs(dispatcher);
    for (size_t i = 0; i < _moved.size(); ++i) {
        if (Proxy& p = At(_moved[i]); p.live && p.moved) {
            FindBegunPairs(p);
        }
    }
    // A separate pass, since the search reads other movers' `moved` and `before`. If 5 took its
    // new box as `before` while 3 still waited, that box might overlap 3's old one, and
    // PairIfBegun would take a new pair for a cached one.
    for (const uint32_t index : _moved) {
        Proxy& p = At(index);
        if (p.live) {
            p.before = p.box;
            p.paired = true;
            p.moved = false;
        }
    }
    _moved.clear();
}

void GridBroadphase::DropEndedPairs(btDispatcher* dispatcher) {
    btBroadphasePairArray& pairs = _pairs->getOverlappingPairArray();
    // From the back: a removed pair's place is taken by the last one, which was already seen.
    for (int i = pairs.size() - 1; i >= 0; --i) {
        // The size is read afresh because removals shorten the array.
        if (i >= pairs.size()) {
            continue;
        }
        auto& a = static_cast<Proxy&>(*pairs[i].m_pProxy0);
        auto& b = static_cast<Proxy&>(*pairs[i].m_pProxy1);
        // If neither object moved, their boxes are those of the last update and need no test.
        if ((a.moved || b.moved) && !a.box.Overlaps(b.box)) {
            _pairs->removeOverlappingPair(&a, &b, dispatcher);
        }
    }
}

void GridBroadphase::PairIfBegun(Proxy& a, Proxy& b) {
    if (!PassesFilter(a, b) || !a.box.Overlaps(b.box)) {
        return;
    }
    // Overlapping at the last update as well: the cache holds the pair already.
    if (a.paired && b.paired && a.before.Overlaps(b.before)) {
        return;
    }
    _pairs->addOverlappingPair(&a, &b);
}

void GridBroadphase::FindBegunPairs(Proxy& p) {
    if (p.big) {
        // Against everything; a moved big one before it has met this one already.
        for (uint32_t i = 1; i < _end; ++i) {
            Proxy& other = At(i);
            if (i != p.index && other.live && !(other.big && other.moved && i < p.index)) {
                PairIfBegun(p, other);
            }
        }
        return;
    }
    for (const uint32_t i : _big) {
        if (!At(i).moved) { // a moved big one meets everything itself
            PairIfBegun(p, At(i));
        }
    }
    // A pair covering several cells is met in the lowest cell both are in.
    _grid.VisitCells(p.box, [&](const UniformGrid::Entry& entry, uint8_t aboveLow) {
        // The entry's own bounds rule out a miss before its proxy is read.
        if (entry.id == p.index || (entry.aboveLow & aboveLow) != 0 || !entry.bounds.Overlaps(p.box)) {
            return false;
        }
        // If 3 and 5 both moved, 3 adds the pair and 5 passes it over; if only 5 moved, 5 adds it,
        // as no search starts from 3.
        Proxy& other = At(entry.id);
        // Two movers: the lower index looks for the pair.
        if (!(other.moved && other.index < p.index)) {
            PairIfBegun(p, other);
        }
        return false;
    });
}

} // namespace crowdrig::detail
