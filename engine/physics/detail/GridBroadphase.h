#pragma once
#include "engine/physics/detail/UniformGrid.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

#include <cstdint>
#include <vector>

class btOverlappingPairCache;

namespace crowdrig::detail {

/// Bullet's broadphase on a hashed uniform grid. Sweep and prune pays for every object that moves
/// or leaves with a walk along its sorted ends, which a heap of corpses, each moving a little and
/// many leaving at once when they freeze, makes the largest cost of the step; here a move within
/// the same cells is a bounds copy and a removal touches only the object's own cells. Objects
/// too big for the grid (a floor) are kept in a list of their own and tested against each mover.
///
/// The pair cache holds exactly the overlapping pairs its filter lets through: each step, pairs of
/// a moved object that no longer overlap leave it and those that began join it. Proxies live in
/// one array made up front, so objects come and go without a heap block.
class GridBroadphase final : public btBroadphaseInterface {
public:
    /// `capacity`: objects it can hold at once. The cache is not owned.
    GridBroadphase(int capacity, btOverlappingPairCache* pairs, float cellSize, float cellHeight);

    /// Room for this many objects in the grid, so that they come in without a heap block.
    void Reserve(int objects);

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    /// Our rays are our own: this walks every object, for Bullet's own callers only.
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin, const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return _pairs; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return _pairs; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

    /// A grid placement covering more cells than this makes an object big.
    static constexpr int MAX_CELLS = 32;

private:
    struct Proxy : btBroadphaseProxy {
        uint32_t index = 0;
        bool live = false;
        bool big = false;
        bool moved = false;
        bool paired = false; // its pairs in the cache are those of `before`
        Aabb box;            // its bounds now
        Aabb before;         // its bounds at the last pair update
    };

    Proxy& At(uint32_t index) { return _proxies[index]; }
    void Place(Proxy& proxy);
    void MarkMoved(Proxy& proxy);
    /// Brings the pair of two objects into the cache when they began to overlap in this update.
    void PairIfBegun(Proxy& a, Proxy& b);
    void DropEndedPairs(btDispatcher* dispatcher);
    void FindBegunPairs(Proxy& proxy);

    btOverlappingPairCache* _pairs;
    std::vector<Proxy> _proxies;  // index 0 unused: unique ids start at 1
    std::vector<uint32_t> _free;  // free proxy indices, the lowest last
    std::vector<uint32_t> _big;   // indices of big objects
    std::vector<uint32_t> _moved; // indices moved or made since the last pair update
    uint32_t _end = 1;            // one past the highest index in use
    UniformGrid _grid;
};

} // namespace crowdrig::detail
