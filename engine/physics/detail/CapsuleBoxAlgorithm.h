#pragma once
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

class btCollisionDispatcher;
class btPersistentManifold;

namespace crowdrig::detail {

/// Contacts between a capsule and a box found in closed form instead of by GJK: a capsule is a
/// sphere swept along a segment, so each end's sphere, and the sphere at the segment's point
/// nearest the box, meets the box as a sphere does. A capsule lying on the floor gets one contact
/// at each end in one step, where GJK finds one point a step and the manifold gathers the rest
/// over several. Only a capsule whose axis has gone into the box is left to Bullet's GJK and EPA,
/// which alone can tell how to push it out.
class CapsuleBoxAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                        const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        bool boxFirst, btConvexPenetrationDepthSolver* deepSolver);
    ~CapsuleBoxAlgorithm() override;
    CapsuleBoxAlgorithm(const CapsuleBoxAlgorithm&) = delete;
    CapsuleBoxAlgorithm& operator=(const CapsuleBoxAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    /// Makes the algorithm for the dispatcher; one maker serves both orders of a pair.
    class Maker final : public btCollisionAlgorithmCreateFunc {
    public:
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;

    private:
        btGjkEpaPenetrationDepthSolver _deepSolver;
    };

    /// Hands capsule–box pairs of both orders to `maker`, which must outlive the dispatcher's use.
    static void Register(btCollisionDispatcher& dispatcher, Maker& maker);

private:
    btPersistentManifold* _manifold = nullptr; // its first body is the capsule
    bool _boxFirst;
    btConvexConvexAlgorithm _deep; // shares the manifold
};

} // namespace crowdrig::detail
