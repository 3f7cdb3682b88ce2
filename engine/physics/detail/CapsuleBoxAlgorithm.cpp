#include "engine/physics/detail/CapsuleBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace crowdrig::detail {

namespace {

/// Closer than this to the box's core, the axis counts as inside it: the direction out is no
/// longer well defined by the nearest points.
constexpr btScalar AXIS_INSIDE = btScalar(1e-4);
/// Points of the axis no farther than this beyond the nearest count as lying on the face. Small,
/// so that over a rounded edge the stretch stays shorter than `ONE_CONTACT` and the one contact
/// keeps the edge's true normal.
constexpr btScalar FLAT = btScalar(2e-5);
/// A stretch of the axis shorter than this gets one contact.
constexpr btScalar ONE_CONTACT = btScalar(0.01);

btScalar SquaredDistanceToBox(const btVector3& point, const btVector3& half) {
    btScalar sum = 0;
    for (int k = 0; k < 3; ++k) {
        const btScalar outside = std::max(std::abs(point[k]) - half[k], btScalar(0));
        sum += outside * outside;
    }
    return sum;
}

btScalar DistanceToBox(const btVector3& point, const btVector3& half) {
    return std::sqrt(SquaredDistanceToBox(point, half));
}

/// Where on the segment from `a` to `b` (0 at `a`, 1 at `b`) the box of half size `half` about
/// the origin is nearest. The squared distance is convex and quadratic between the places where
/// the segment crosses a face's plane, so the least of those quadratics' minima is exact.
btScalar NearestOnSegment(const btVector3& a, const btVector3& b, const btVector3& half) {
    const btVector3 d = b - a;
    std::array<btScalar, 8> cuts{};
    int n = 0;
    cuts[n++] = 0;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(d[k]) < SIMD_EPSILON) {
            continue;
        }
        for (const btScalar plane : {-half[k], half[k]}) {
            const btScalar t = (plane - a[k]) / d[k];
            if (t > 0 && t < 1) {
                cuts[n++] = t;
            }
        }
    }
    cuts[n++] = 1;
    for (int i = 1; i < n; ++i) { // a handful of values
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) {
            std::swap(cuts[j], cuts[j - 1]);
        }
    }
    btScalar best = 0;
    btScalar bestDistance = SquaredDistanceToBox(a, half);
    for (int i = 0; i + 1 < n; ++i) {
        const btScalar lo = cuts[i];
        const btScalar hi = cuts[i + 1];
        if (hi - lo < SIMD_EPSILON) {
            continue;
        }
        // Within the piece each coordinate is beyond one face or between the two.
        const btVector3 mid = a + d * ((lo + hi) * btScalar(0.5));
        btScalar quadratic = 0;
        btScalar linear = 0;
        for (int k = 0; k < 3; ++k) {
            if (std::abs(mid[k]) > half[k]) {
                const btScalar offset = a[k] - std::copysign(half[k], mid[k]);
                quadratic += d[k] * d[k];
                linear += offset * d[k];
            }
        }
        const btScalar t = quadratic > 0 ? std::clamp(-linear / quadratic, lo, hi) : lo;
        const btScalar distance = SquaredDistanceToBox(a + d * t, half);
        if (distance < bestDistance) {
            best = t;
            bestDistance = distance;
        }
    }
    return best;
}

/// How far from `nearest` towards `end` (0 or 1) the segment stays within `within` of the box.
/// The distance grows away from the nearest point, so halving the step finds the place; a
/// stretch that ends within `step` of the nearest point (a tilted bone's) is told by one look.
btScalar NearEnd(const btVector3& a, const btVector3& b, const btVector3& half, btScalar nearest,
                 btScalar end, btScalar within, btScalar step) {
    if (DistanceToBox(a + (b - a) * end, half) <= within) {
        return end;
    }
    btScalar inside = end > nearest ? std::min(nearest + step, end) : std::max(nearest - step, end);
    if (DistanceToBox(a + (b - a) * inside, half) > within) {
        return nearest;
    }
    btScalar outside = end;
    for (int i = 0; i < 8; ++i) {
        const btScalar middle = (inside + outside) * btScalar(0.5);
        (DistanceToBox(a + (b - a) * middle, half) <= within ? inside : outside) = middle;
    }
    return inside;
}

/// The pair's manifold, with the capsule first; none when the two never collide.
btPersistentManifold* NewManifold(btDispatcher& dispatcher, const btCollisionObject* capsule,
                                  const btCollisionObject* box) {
    return dispatcher.needsCollision(capsule, box) ? dispatcher.getNewManifold(capsule, box) : nullptr;
}

} // namespace

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1, bool boxFirst,
                                         btConvexPenetrationDepthSolver* deepSolver)
    : btActivatingCollisionAlgorithm(info, body0, body1),
      _manifold(NewManifold(*info.m_dispatcher1, (boxFirst ? body1 : body0)->getCollisionObject(),
                            (boxFirst ? body0 : body1)->getCollisionObject())),
      _boxFirst(boxFirst), _deep(_manifold, info, body0, body1, deepSolver, 0, 0) {}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (_manifold != nullptr) {
        m_dispatcher->releaseManifold(_manifold);
    }
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (_manifold != nullptr) {
        manifolds.push_back(_manifold);
    }
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& dispatchInfo, btManifoldResult* result) {
    if (_manifold == nullptr) {
        return;
    }
    const btCollisionObjectWrapper* capsuleWrap = _boxFirst ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = _boxFirst ? body0 : body1;
    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const btTransform& capsulePose = capsuleWrap->getWorldTransform();
    const btTransform& boxPose = boxWrap->getWorldTransform();
    result->setPersistentManifold(_manifold);

    // Everything in the box's frame, where the box's core is the box of its half size without
    // margin about the origin, and its surface lies a margin outside that.
    const btVector3 half = box->getHalfExtentsWithoutMargin();
    const btScalar rounding = capsule->getRadius() + box->getMargin();
    const btVector3 axis = capsulePose.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
    const btVector3 a = boxPose.invXform(capsulePose.getOrigin() - axis);
    const btVector3 b = boxPose.invXform(capsulePose.getOrigin() + axis);
    const btScalar nearest = NearestOnSegment(a, b, half);
    const btScalar nearestDistance = DistanceToBox(a + (b - a) * nearest, half);
    if (nearestDistance < AXIS_INSIDE) {
        // Bullet's algorithm takes the manifold's bodies in the manifold's order.
        btManifoldResult ordered(capsuleWrap, boxWrap);
        ordered.setPersistentManifold(_manifold);
        ordered.m_closestPointDistanceThreshold = result->m_closestPointDistanceThreshold;
        _deep.processCollision(capsuleWrap, boxWrap, dispatchInfo, &ordered);
        return;
    }
    const btScalar reach =
        rounding + _manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
    if (nearestDistance > reach) {
        if (_manifold->getNumContacts() > 0) {
            result->refreshContactPoints();
        }
        return;
    }
    const auto touch = [&](btScalar t) {
        const btVector3 centre = a + (b - a) * t;
        const btScalar distance = DistanceToBox(centre, half);
        if (distance > reach) {
            return;
        }
        const btVector3 onCore(std::clamp(centre.x(), -half.x(), half.x()),
                               std::clamp(centre.y(), -half.y(), half.y()),
                               std::clamp(centre.z(), -half.z(), half.z()));
        const btVector3 normal = boxPose.getBasis() * ((centre - onCore) / distance);
        result->addContactPoint(normal, boxPose(onCore) + normal * box->getMargin(), distance - rounding);
    };
    // Where the capsule lies along a face (on the floor, or over an edge) the nearest points run
    // along a stretch of its axis: its two ends hold the capsule still, as two legs hold a bench.
    const btScalar flat = nearestDistance + FLAT;
    const btScalar length = 2 * capsule->getHalfHeight();
    const btScalar step = ONE_CONTACT / (2 * length);
    const btScalar from = NearEnd(a, b, half, nearest, 0, flat, step);
    const btScalar to = NearEnd(a, b, half, nearest, 1, flat, step);
    if ((to - from) * length < ONE_CONTACT) {
        touch(nearest);
    } else {
        touch(from);
        touch(to);
    }
    // An end near the box off that stretch touches it too (a bone tilted over an edge).
    if (from > 0) {
        touch(0);
    }
    if (to < 1) {
        touch(1);
    }
    result->refreshContactPoints();
}

btCollisionAlgorithm*
CapsuleBoxAlgorithm::Maker::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                     const btCollisionObjectWrapper* body0,
                                                     const btCollisionObjectWrapper* body1) {
    void* block = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    const bool boxFirst = body0->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
    return new (block) CapsuleBoxAlgorithm(info, body0, body1, boxFirst, &_deepSolver);
}

void CapsuleBoxAlgorithm::Register(btCollisionDispatcher& dispatcher, Maker& maker) {
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &maker);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &maker);
}

} // namespace crowdrig::detail
