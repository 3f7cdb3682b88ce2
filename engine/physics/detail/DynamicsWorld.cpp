#include "engine/physics/detail/DynamicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace crowdrig::detail {

namespace {

btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

// Where a world shape sits, for Bullet: its centre and a rotation whose y runs along a capsule.
btTransform ShapeFrame(const WorldShape& shape) {
    Quat rotation = shape.rotation;
    if (shape.kind == ShapeKind::Capsule) {
        const Vec3 axis = shape.p1 - shape.p0;
        const float len = glm::length(axis);
        rotation = len > 1e-6f ? Quat(VEC3_UP, axis / len) : QUAT_IDENTITY;
    }
    return btTransform(ToBt(rotation), ToBt(shape.center));
}

} // namespace

DynamicsWorld::DynamicsWorld(const Vec3& gravity)
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())) {
    _world->setGravity(ToBt(gravity));
    // Sleeping bodies and static solids keep their bounds: moving one wakes it, which updates them.
    _world->setForceUpdateAllAabbs(false);
    // Moved bodies find their new pairs in one pass over the tree per step, not one query per move.
    static_cast<btDbvtBroadphase*>(_broadphase.get())->m_deferedcollide = true;
}

DynamicsWorld::~DynamicsWorld() {
    DropAllPairs();
    for (int i = _world->getNumConstraints() - 1; i >= 0; --i) {
        btTypedConstraint* c = _world->getConstraint(i);
        _world->removeConstraint(c);
        delete c;
    }
    for (int i = _world->getNumCollisionObjects() - 1; i >= 0; --i) {
        btCollisionObject* object = _world->getCollisionObjectArray()[i];
        _world->removeCollisionObject(object);
        DestroyShape(object->getCollisionShape());
        delete object;
    }
}

btCollisionShape* DynamicsWorld::MakeShape(const WorldShape& shape) {
    switch (shape.kind) {
    case ShapeKind::Sphere:
        return new btSphereShape(shape.radius);
    case ShapeKind::Capsule:
        return new btCapsuleShape(shape.radius, glm::length(shape.p1 - shape.p0));
    case ShapeKind::Box:
        return new btBoxShape(ToBt(shape.halfSize));
    }
    return nullptr;
}

void DynamicsWorld::DestroyShape(btCollisionShape* shape) {
    if (auto* compound = dynamic_cast<btCompoundShape*>(shape)) {
        for (int i = compound->getNumChildShapes() - 1; i >= 0; --i) {
            btCollisionShape* child = compound->getChildShape(i);
            compound->removeChildShapeByIndex(i);
            delete child;
        }
    }
    delete shape;
}

btCollisionObject* DynamicsWorld::AddStatic(const WorldShape& shape, int group, int mask) {
    auto* object = new btCollisionObject();
    object->setCollisionShape(MakeShape(shape));
    object->setWorldTransform(ShapeFrame(shape));
    _world->addCollisionObject(object, group, mask);
    return object;
}

void DynamicsWorld::RemoveStatic(btCollisionObject* object) {
    _world->removeCollisionObject(object);
    DestroyShape(object->getCollisionShape());
    delete object;
}

btRigidBody* DynamicsWorld::AddBody(const BodyDesc& desc, const std::vector<WorldShape>& localShapes) {
    auto* compound = new btCompoundShape(false, static_cast<int>(localShapes.size()));
    for (const WorldShape& shape : localShapes) {
        compound->addChildShape(ShapeFrame(shape), MakeShape(shape));
    }
    btVector3 inertia(1, 1, 1);
    if (!localShapes.empty()) {
        compound->calculateLocalInertia(desc.mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(desc.mass, nullptr, compound, inertia);
    info.m_startWorldTransform = btTransform(ToBt(desc.rotation), ToBt(desc.position));
    info.m_friction = 0.6f;
    info.m_rollingFriction = 0.02f;
    info.m_linearDamping = 0.05f;
    info.m_angularDamping = 0.6f; // ragdoll limbs settle instead of rolling on
    auto* body = new btRigidBody(info);
    _world->addRigidBody(body, desc.group, desc.mask);
    if (!desc.useGravity) {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    body->setLinearVelocity(ToBt(desc.velocity));
    body->setAngularVelocity(ToBt(desc.angularVelocity));
    return body;
}

void DynamicsWorld::RemoveBody(btRigidBody* body) {
    _world->removeRigidBody(body);
    DestroyShape(body->getCollisionShape());
    delete body;
}

void DynamicsWorld::SetPose(btRigidBody* body, const Vec3& position, const Quat& rotation) {
    body->setWorldTransform(btTransform(ToBt(rotation), ToBt(position)));
    body->activate(true);
}

void DynamicsWorld::Pose(const btRigidBody* body, Vec3& position, Quat& rotation) {
    const btTransform& t = body->getWorldTransform();
    position = FromBt(t.getOrigin());
    rotation = FromBt(t.getRotation());
}

void DynamicsWorld::SetVelocity(btRigidBody* body, const Vec3& linear, const Vec3& angular) {
    body->setLinearVelocity(ToBt(linear));
    body->setAngularVelocity(ToBt(angular));
    body->activate(true);
}

void DynamicsWorld::Velocity(const btRigidBody* body, Vec3& linear, Vec3& angular) {
    linear = FromBt(body->getLinearVelocity());
    angular = FromBt(body->getAngularVelocity());
}

bool DynamicsWorld::IsAwake(const btRigidBody* body) {
    return body->isActive();
}

btCollisionObject* DynamicsWorld::ObjectOf(btRigidBody* body) {
    return body;
}

btTypedConstraint* DynamicsWorld::AddPointJoint(btRigidBody* a, btRigidBody* b, const Vec3& pivotA,
                                                const Vec3& pivotB) {
    btTypedConstraint* joint = b != nullptr ? new btPoint2PointConstraint(*a, *b, ToBt(pivotA), ToBt(pivotB))
                                            : new btPoint2PointConstraint(*a, ToBt(pivotA));
    _world->addConstraint(joint, true);
    return joint;
}

btTypedConstraint* DynamicsWorld::AddHingeJoint(btRigidBody* a, btRigidBody* b, const Vec3& pivotA,
                                                const Quat& frameA, const Vec3& pivotB, const Quat& frameB,
                                                bool useLimits, float minRadians, float maxRadians) {
    const btTransform inA(ToBt(frameA), ToBt(pivotA));
    const btTransform inB(ToBt(frameB), ToBt(pivotB));
    auto* hinge = b != nullptr ? new btHingeConstraint(*a, *b, inA, inB) : new btHingeConstraint(*a, inA);
    if (useLimits) {
        hinge->setLimit(minRadians, maxRadians);
    }
    _world->addConstraint(hinge, true);
    return hinge;
}

void DynamicsWorld::RemoveJoint(btTypedConstraint* joint) {
    _world->removeConstraint(joint);
    delete joint;
}

void DynamicsWorld::DropPairs(const std::vector<btCollisionObject*>& objects) {
    constexpr int LEAVING = 1;
    for (btCollisionObject* object : objects) {
        object->setUserIndex3(LEAVING);
    }
    btOverlappingPairCache& cache = *_broadphase->getOverlappingPairCache();
    btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
    // From the back: a removed pair's place is taken by the last one, which was already seen.
    for (int i = pairs.size() - 1; i >= 0; --i) {
        if (i >= pairs.size()) {
            continue;
        }
        btBroadphaseProxy* a = pairs[i].m_pProxy0;
        btBroadphaseProxy* b = pairs[i].m_pProxy1;
        if (static_cast<btCollisionObject*>(a->m_clientObject)->getUserIndex3() == LEAVING ||
            static_cast<btCollisionObject*>(b->m_clientObject)->getUserIndex3() == LEAVING) {
            cache.removeOverlappingPair(a, b, _dispatcher.get());
        }
    }
    for (btCollisionObject* object : objects) {
        object->setUserIndex3(-1);
    }
}

void DynamicsWorld::DropAllPairs() {
    btOverlappingPairCache& cache = *_broadphase->getOverlappingPairCache();
    btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
    while (pairs.size() > 0) {
        const btBroadphasePair& last = pairs[pairs.size() - 1];
        cache.removeOverlappingPair(last.m_pProxy0, last.m_pProxy1, _dispatcher.get());
    }
}

void DynamicsWorld::Step(float dt) {
    _world->stepSimulation(dt, 0);
}

} // namespace crowdrig::detail
