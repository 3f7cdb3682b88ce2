#include "engine/physics/detail/RollingResistance.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace crowdrig::detail {

namespace {

/// The body, when it is one the solver moves.
btRigidBody* Moving(const btCollisionObject* object) {
    btRigidBody* body = btRigidBody::upcast(const_cast<btCollisionObject*>(object));
    return body != nullptr && !body->isStaticOrKinematicObject() && body->isActive() ? body : nullptr;
}

/// Takes up to `impulse` of turning out of the body's rolling about axes across `normal`.
void Resist(btRigidBody& body, const btVector3& normal, btScalar impulse) {
    const btVector3 spin = body.getAngularVelocity();
    const btVector3 rolling = spin - normal * normal.dot(spin);
    const btScalar speed = rolling.length();
    if (speed < SIMD_EPSILON) {
        return;
    }
    const btVector3 change = body.getInvInertiaTensorWorld() * (rolling * (impulse / speed));
    // Friction stops the rolling; it never turns it round.
    const btScalar along = change.dot(rolling) / speed;
    body.setAngularVelocity(along >= speed ? spin - rolling : spin - change);
}

} // namespace

void RollingResistance::Apply(btPersistentManifold* const* manifolds, int count, float dt) {
    ++_pass;
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold& manifold = *manifolds[i];
        if (manifold.getNumContacts() == 0) {
            continue;
        }
        const btVector3& normal = manifold.getContactPoint(0).m_normalWorldOnB;
        const btCollisionObject* objects[2] = {manifold.getBody0(), manifold.getBody1()};
        for (int side = 0; side < 2; ++side) {
            btRigidBody* body = Moving(objects[side]);
            if (body == nullptr || body->getUserIndex2() == _pass || body->getInvMass() <= 0) {
                continue;
            }
            body->setUserIndex2(_pass);
            // What presses a lying body down: its weight over the step.
            const btScalar weight = body->getGravity().length() * dt / body->getInvMass();
            Resist(*body, normal, _coefficient * objects[1 - side]->getFriction() * weight);
        }
    }
}

} // namespace crowdrig::detail
