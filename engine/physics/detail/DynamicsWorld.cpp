#include "engine/physics/detail/DynamicsWorld.h"

#include "engine/physics/detail/CapsuleBoxAlgorithm.h"
#include "engine/physics/detail/CountingPairCache.h"
#include "engine/physics/detail/GridBroadphase.h"
#include "engine/physics/detail/PointJoint.h"
#include "engine/physics/detail/RollingResistance.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <new>
#include <utility>

namespace crowdrig::detail {

namespace {

/// A body whose speed stays under Bullet's sleeping thresholds this long goes to sleep. Bullet
/// keeps it as one setting for the process; every world sets the same value.
constexpr float SLEEP_AFTER_SECONDS = 0.5f;
/// Passes of the constraint solver per step: ragdoll joints hold with far fewer than Bullet's
/// ten, and a corpse at three falls, sprawls and lies in a heap as it does at six.
constexpr int SOLVER_ITERATIONS = 3;
/// Bullet's rolling friction of a body (a static solid has none): ragdoll limbs settle instead of
/// rolling on.
constexpr float ROLLING_FRICTION = 0.02f;
/// The broadphase's cells: about two bones across, and tall enough for a heap of corpses.
constexpr float BROADPHASE_CELL = 1.0f;
constexpr float BROADPHASE_CELL_HEIGHT = 2.0f;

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

/// One block size for every joint type, so that one spare list serves them all.
constexpr size_t JOINT_BLOCK = std::max(sizeof(PointJoint), sizeof(btHingeConstraint));
/// Joint links a spare body has room for (a ragdoll's spine links four bones).
constexpr int LINKS_PER_BODY = 8;
/// Broadphase pairs and contact manifolds a reserved body may bring: the floor under it, the
/// bones beside it and a neighbour or two.
constexpr int PAIRS_PER_BODY = 8;
/// Solver contact rows a reserved body may bring in one step: a full manifold with the floor and
/// one with a neighbour, four points each.
constexpr int CONTACTS_PER_BODY = 8;

/// A block for a constraint of type T: a spare one, or a new one.
template <class T, class... Args> T* MakeIn(std::vector<void*>& spare, Args&&... args) {
    static_assert(sizeof(T) <= JOINT_BLOCK);
    void* block = nullptr;
    if (!spare.empty()) {
        block = spare.back();
        spare.pop_back();
    } else {
        block = btAlignedAlloc(JOINT_BLOCK, 16);
    }
    return new (block) T(std::forward<Args>(args)...);
}

} // namespace

/// A Bullet body that can be set up again for its next user, and that knows where its own frame
/// (the rigid body's object) sits relative to the frame Bullet simulates (the centre of its one
/// shape, or the object itself for a compound).
class DynamicsWorld::Body final : public btRigidBody {
public:
    explicit Body(const btRigidBodyConstructionInfo& info) : btRigidBody(info) {}

    void Reset(const btRigidBodyConstructionInfo& info) {
        setupRigidBody(info);
        forceActivationState(ACTIVE_TAG);
        setDeactivationTime(0);
        setHitFraction(1);
        clearForces();
    }
    /// The object's frame seen from Bullet's frame.
    btTransform ObjectFrame() const { return getWorldTransform() * toObject; }

    btTransform toShape = btTransform::getIdentity();  // the simulated frame in the object's
    btTransform toObject = btTransform::getIdentity(); // its inverse
    btCompoundShape* compound = nullptr;               // owned here while the body is in use
};

/// Bullet's solver, with its work arrays sized ahead for the bodies and joints reserved, and our
/// ball joints writing their own rows.
class DynamicsWorld::Solver final : public btSequentialImpulseConstraintSolver {
public:
    void Reserve(int bodies, int joints) {
        m_tmpSolverBodyPool.reserve(bodies + 1);
        m_tmpConstraintSizesPool.reserve(joints);
        m_tmpSolverNonContactConstraintPool.reserve(joints * 6); // up to six rows a joint
        m_orderNonContactConstraintPool.reserve(joints * 6);
        // Corpses lying on the floor bring contact and friction rows each step.
        const int contacts = bodies * CONTACTS_PER_BODY;
        m_tmpSolverContactConstraintPool.reserve(contacts);
        m_tmpSolverContactFrictionConstraintPool.reserve(contacts);
        m_orderTmpConstraintPool.reserve(contacts);
        m_orderFrictionConstraintPool.reserve(contacts);
    }

    /// Solves these bodies, contacts and joints. The joints reach the solver here rather than
    /// through solveGroup's list: for each joint in that list Bullet looks up both solver bodies
    /// and makes a virtual call on every pass, for joints of its old solver, which none of ours is.
    void Solve(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds, int manifoldCount,
               btTypedConstraint** joints, int jointCount, const btContactSolverInfo& info,
               btIDebugDraw* drawer, btDispatcher* dispatcher) {
        if (info.m_solverMode != m_cachedSolverMode) {
            // Bullet picks its row solvers in its setup when the mode changes: picked here first,
            // so that ours stays in for the rows of our ball joints.
            setupSolverFunctions((info.m_solverMode & SOLVER_SIMD) != 0);
            m_cachedSolverMode = info.m_solverMode;
            PointJoint::SetOtherRowSolver(getActiveConstraintRowSolverGeneric());
            setConstraintRowSolverGeneric(&PointJoint::SolveRow);
        }
        _joints = joints;
        _jointCount = jointCount;
        solveGroup(bodies, bodyCount, manifolds, manifoldCount, nullptr, 0, info, drawer, dispatcher);
        _joints = nullptr;
        _jointCount = 0;
    }

protected:
    /// Bullet's joint setup, with each of our ball joints writing its own rows.
    void convertJoints(btTypedConstraint** /*unused*/, int /*unused*/,
                       const btContactSolverInfo& info) override {
        m_tmpConstraintSizesPool.resizeNoInitialize(_jointCount);
        int rowCount = 0;
        for (int i = 0; i < _jointCount; ++i) {
            btTypedConstraint& joint = *_joints[i];
            btTypedConstraint::btConstraintInfo1& size = m_tmpConstraintSizesPool[i];
            joint.internalSetAppliedImpulse(0);
            if (btJointFeedback* feedback = joint.getJointFeedback()) {
                feedback->m_appliedForceBodyA.setZero();
                feedback->m_appliedTorqueBodyA.setZero();
                feedback->m_appliedForceBodyB.setZero();
                feedback->m_appliedTorqueBodyB.setZero();
            }
            if (PointJoint::Is(joint)) {
                size.m_numConstraintRows = static_cast<PointJoint&>(joint).RowCount();
                size.nub = size.m_numConstraintRows;
            } else {
                joint.buildJacobian();
                if (joint.isEnabled()) {
                    joint.getInfo1(&size);
                } else {
                    size.m_numConstraintRows = 0;
                    size.nub = 0;
                }
            }
            rowCount += size.m_numConstraintRows;
        }
        m_tmpSolverNonContactConstraintPool.resizeNoInitialize(rowCount);
        for (int i = 0, row = 0; i < _jointCount; ++i) {
            const btTypedConstraint::btConstraintInfo1& size = m_tmpConstraintSizesPool[i];
            if (size.m_numConstraintRows == 0) {
                continue;
            }
            btTypedConstraint& joint = *_joints[i];
            btSolverConstraint* rows = &m_tmpSolverNonContactConstraintPool[row];
            row += size.m_numConstraintRows;
            const int a = getOrInitSolverBody(joint.getRigidBodyA(), info.m_timeStep);
            const int b = getOrInitSolverBody(joint.getRigidBodyB(), info.m_timeStep);
            if (!PointJoint::Is(joint)) {
                convertJoint(rows, &joint, size, a, b, info);
                continue;
            }
            const int iterations = joint.getOverrideNumSolverIterations() > 0
                                       ? joint.getOverrideNumSolverIterations()
                                       : info.m_numIterations;
            m_maxOverrideNumSolverIterations = std::max(m_maxOverrideNumSolverIterations, iterations);
            static_cast<PointJoint&>(joint).WriteRows(rows, m_tmpSolverBodyPool[a], m_tmpSolverBodyPool[b], a,
                                                      b, iterations, info);
        }
    }

private:
    btTypedConstraint** _joints = nullptr;
    int _jointCount = 0;
};

/// Bullet's dispatcher, with its list of contact manifolds sized ahead, and capsules meeting boxes
/// (bones on the floor) in closed form rather than by GJK.
class DynamicsWorld::Dispatcher final : public btCollisionDispatcher {
public:
    explicit Dispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
        CapsuleBoxAlgorithm::Register(*this, _capsuleBox);
    }
    void Reserve(int manifolds) { m_manifoldsPtr.reserve(manifolds); }

private:
    CapsuleBoxAlgorithm::Maker _capsuleBox;
};

namespace {

/// Bullet's default collision setup, with pool blocks big enough for the capsule–box algorithm.
btDefaultCollisionConstructionInfo CollisionSetup() {
    btDefaultCollisionConstructionInfo setup;
    setup.m_customCollisionAlgorithmMaxElementSize = sizeof(CapsuleBoxAlgorithm);
    return setup;
}

} // namespace

/// Bullet's world, with its object and joint lists sized ahead, solving every awake island in one
/// pass of the solver. Bullet's own island pass gathers the islands into batches through lists
/// of its own that grow as corpses pile up, and looks for each island's joints across all joints;
/// here the lists are ours and sized ahead, and each joint and manifold is looked at once.
class DynamicsWorld::Simulation final : public btDiscreteDynamicsWorld {
public:
    Simulation(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, Solver* solver,
               btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), _solver(*solver) {
        // Unsplit, Bullet's island pass only wakes islands and puts them to sleep.
        getSimulationIslandManager()->setSplitIslands(false);
    }
    void ReserveObjects(int objects) {
        m_collisionObjects.reserve(objects);
        m_nonStaticRigidBodies.reserve(objects);
        getSimulationIslandManager()->getUnionFind().allocate(objects); // sized again each step
        _islandAwake.reserve(static_cast<size_t>(objects));
        _awakeBodies.reserve(static_cast<size_t>(objects));
    }
    void ReserveJoints(int joints) {
        m_constraints.reserve(joints);
        _awakeJoints.reserve(static_cast<size_t>(joints));
    }
    void ReserveManifolds(int manifolds) { _awakeManifolds.reserve(static_cast<size_t>(manifolds)); }

protected:
    /// Bullet's pass, with the damping factors worked out once a step instead of twice a body:
    /// each is a power, and the bodies here share their damping. None of them has Bullet's
    /// additional damping, which its own pass would apply here too.
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody& body = *m_nonStaticRigidBodies[i];
            if (body.isStaticOrKinematicObject()) {
                continue;
            }
            if (body.getLinearDamping() != _damping.linear || body.getAngularDamping() != _damping.angular ||
                timeStep != _damping.step) {
                _damping = {body.getLinearDamping(), body.getAngularDamping(), timeStep,
                            btPow(btScalar(1) - body.getLinearDamping(), timeStep),
                            btPow(btScalar(1) - body.getAngularDamping(), timeStep)};
            }
            body.setLinearVelocity(body.getLinearVelocity() * _damping.linearFactor);
            body.setAngularVelocity(body.getAngularVelocity() * _damping.angularFactor);
            body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
        }
    }

    /// No body asks for continuous collision (none has a motion threshold), so Bullet's pass
    /// would only work out each body's next pose and drop it again.
    void createPredictiveContacts(btScalar timeStep) override {
        (void)timeStep;
        releasePredictiveContacts();
    }

    void solveConstraints(btContactSolverInfo& info) override {
        btSimulationIslandManager& islands = *getSimulationIslandManager();
        islands.buildIslands(m_dispatcher1, this);
        // The union find lists the simulated bodies sorted by island; an island is solved when
        // one of its bodies is awake.
        btUnionFind& find = islands.getUnionFind();
        const int count = find.getNumElements();
        _islandAwake.assign(static_cast<size_t>(count), 0);
        _awakeBodies.clear();
        for (int start = 0, end = 0; start < count; start = end) {
            const int island = find.getElement(start).m_id;
            bool awake = false;
            for (end = start; end < count && find.getElement(end).m_id == island; ++end) {
                awake = awake || m_collisionObjects[find.getElement(end).m_sz]->isActive();
            }
            if (awake) {
                _islandAwake[static_cast<size_t>(island)] = 1;
                for (int i = start; i < end; ++i) {
                    _awakeBodies.push_back(m_collisionObjects[find.getElement(i).m_sz]);
                }
            }
        }
        _awakeManifolds.clear();
        for (int i = 0; i < m_dispatcher1->getNumManifolds(); ++i) {
            btPersistentManifold* manifold = m_dispatcher1->getManifoldByIndexInternal(i);
            const btCollisionObject* a = manifold->getBody0();
            const btCollisionObject* b = manifold->getBody1();
            // A manifold without points gives the solver nothing but two body lookups.
            if (manifold->getNumContacts() > 0 && IsAwake(IslandOf(a, b)) &&
                m_dispatcher1->needsResponse(a, b)) {
                _awakeManifolds.push_back(manifold);
            }
        }
        _awakeJoints.clear();
        for (int i = 0; i < m_constraints.size(); ++i) {
            btTypedConstraint* joint = m_constraints[i];
            if (IsAwake(IslandOf(&joint->getRigidBodyA(), &joint->getRigidBodyB()))) {
                _awakeJoints.push_back(joint);
            }
        }
        _rolling.Apply(_awakeManifolds.data(), static_cast<int>(_awakeManifolds.size()), info.m_timeStep);
        m_constraintSolver->prepareSolve(getNumCollisionObjects(), m_dispatcher1->getNumManifolds());
        if (!_awakeBodies.empty()) {
            _solver.Solve(_awakeBodies.data(), static_cast<int>(_awakeBodies.size()), _awakeManifolds.data(),
                          static_cast<int>(_awakeManifolds.size()), _awakeJoints.data(),
                          static_cast<int>(_awakeJoints.size()), info, m_debugDrawer, m_dispatcher1);
        }
        m_constraintSolver->allSolved(info, m_debugDrawer);
    }

private:
    /// A pair's island is its simulated object's; static solids have none (-1).
    static int IslandOf(const btCollisionObject* a, const btCollisionObject* b) {
        return a->getIslandTag() >= 0 ? a->getIslandTag() : b->getIslandTag();
    }
    bool IsAwake(int island) const { return island >= 0 && _islandAwake[static_cast<size_t>(island)] != 0; }

    /// Bullet's damping factors over a step, for the damping they were worked out for.
    struct Damping {
        btScalar linear = -1;
        btScalar angular = -1;
        btScalar step = 0;
        btScalar linearFactor = 1;
        btScalar angularFactor = 1;
    };

    Solver& _solver;
    Damping _damping;
    RollingResistance _rolling{ROLLING_FRICTION};
    std::vector<char> _islandAwake; // by island id, the union find's root
    std::vector<btCollisionObject*> _awakeBodies;
    std::vector<btPersistentManifold*> _awakeManifolds;
    std::vector<btTypedConstraint*> _awakeJoints;
};

DynamicsWorld::DynamicsWorld(const Vec3& gravity, int capacity)
    : _capacity(capacity),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>(CollisionSetup())),
      _dispatcher(std::make_unique<Dispatcher>(_configuration.get())),
      _pairs(std::make_unique<CountingPairCache>(capacity)),
      // A grid rather than sweep and prune, whose every move and removal walks the sorted ends of
      // all objects: a heap of corpses moving and freezing made that the step's largest cost.
      _broadphase(
          std::make_unique<GridBroadphase>(capacity, _pairs.get(), BROADPHASE_CELL, BROADPHASE_CELL_HEIGHT)),
      _solver(std::make_unique<Solver>()),
      _world(std::make_unique<Simulation>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                          _configuration.get())) {
    _world->ReserveObjects(capacity);
    _world->setGravity(ToBt(gravity));
    // Sleeping bodies and static solids keep their bounds: moving one wakes it, which updates them.
    _world->setForceUpdateAllAabbs(false);
    // Corpses come to rest in well under a second; the default two seconds kept them simulated.
    gDeactivationTime = SLEEP_AFTER_SECONDS;
    _world->getSolverInfo().m_numIterations = SOLVER_ITERATIONS;
}

DynamicsWorld::~DynamicsWorld() {
    // Everything goes at once, so nothing is taken out one by one: sweep and prune pays for each
    // removal across all its proxies, and the whole broadphase goes with the world anyway.
    DropAllPairs();
    while (_world->getNumConstraints() > 0) {
        btTypedConstraint* c = _world->getConstraint(0); // the first is found at once
        _world->removeConstraint(c);
        c->~btTypedConstraint();
        btAlignedFree(c);
    }
    const btCollisionObjectArray& objects = _world->getCollisionObjectArray();
    std::vector<btCollisionObject*> inWorld(objects.size());
    for (int i = 0; i < objects.size(); ++i) {
        inWorld[static_cast<size_t>(i)] = objects[i];
        objects[i]->setBroadphaseHandle(nullptr); // the world's own teardown skips them
    }
    _world.reset();
    for (btCollisionObject* object : inWorld) {
        if (btRigidBody::upcast(object) != nullptr) {
            auto* body = static_cast<Body*>(object);
            delete body->compound;
            delete body;
        } else {
            delete object;
        }
    }
    for (Body* body : _spareBodies) {
        delete body;
    }
    for (btCompoundShape* compound : _spareCompounds) {
        delete compound;
    }
    for (btCollisionObject* object : _spareStatics) {
        delete object;
    }
    for (void* block : _spareJoints) {
        btAlignedFree(block);
    }
}

bool DynamicsWorld::HasRoom() const {
    const bool room = _world->getNumCollisionObjects() < _capacity;
    assert(room && "more static solids and dynamic bodies than PhysicsSettings::maxDynamicsObjects");
    return room;
}

DynamicsWorld::Body* DynamicsWorld::MakeSpareBody() {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, nullptr);
    auto* body = new Body(info);
    // Links made and dropped now leave their room behind: the body's joint list and the list of
    // bodies it does not collide with keep their size when the body is handed out again.
    std::array<btPoint2PointConstraint*, LINKS_PER_BODY> links{};
    for (auto& link : links) {
        link = new btPoint2PointConstraint(*body, btVector3(0, 0, 0));
        body->addConstraintRef(link);
    }
    for (auto* link : links) {
        body->removeConstraintRef(link);
        delete link;
    }
    return body;
}

void DynamicsWorld::Reserve(int bodies, int joints) {
    _reservedBodies = std::max(_reservedBodies + bodies, 0);
    _reservedJoints = std::max(_reservedJoints + joints, 0);
    const auto spareBodies = static_cast<size_t>(std::max(_reservedBodies - _bodiesInUse, 0));
    while (_spareBodies.size() < spareBodies) {
        _spareBodies.push_back(MakeSpareBody());
    }
    while (bodies < 0 && _spareBodies.size() > spareBodies) {
        delete _spareBodies.back();
        _spareBodies.pop_back();
    }
    const auto spareJoints = static_cast<size_t>(std::max(_reservedJoints - _world->getNumConstraints(), 0));
    while (_spareJoints.size() < spareJoints) {
        _spareJoints.push_back(btAlignedAlloc(JOINT_BLOCK, 16));
    }
    while (joints < 0 && _spareJoints.size() > spareJoints) {
        btAlignedFree(_spareJoints.back());
        _spareJoints.pop_back();
    }
    _world->ReserveJoints(_reservedJoints);
    _solver->Reserve(_reservedBodies, _reservedJoints);
    _dispatcher->Reserve(_reservedBodies * PAIRS_PER_BODY);
    _world->ReserveManifolds(_reservedBodies * PAIRS_PER_BODY);
    _broadphase->Reserve(_world->getNumCollisionObjects() + _reservedBodies);
    ReservePairs(_reservedBodies * PAIRS_PER_BODY);
}

void DynamicsWorld::ReservePairs(int pairs) {
    btBroadphasePairArray& array = _pairs->getOverlappingPairArray();
    if (array.capacity() >= pairs) {
        return;
    }
    // Bullet's pair cache sizes its hash tables only as pairs come in: bring in stand-in pairs
    // until it holds the room asked for, through its own growth, and take them out again. The
    // stand-ins' ids lie above every proxy the broadphase hands out.
    const int count = pairs - array.size();
    std::vector<btBroadphaseProxy> standIns(static_cast<size_t>(count) + 1);
    for (size_t i = 0; i < standIns.size(); ++i) {
        standIns[i].m_uniqueId = _capacity + 2 + static_cast<int>(i);
        standIns[i].m_collisionFilterGroup = -1;
        standIns[i].m_collisionFilterMask = -1;
    }
    for (size_t i = 1; i < standIns.size(); ++i) {
        _pairs->addOverlappingPair(&standIns[0], &standIns[i]);
    }
    for (size_t i = standIns.size() - 1; i >= 1; --i) {
        _pairs->removeOverlappingPair(&standIns[0], &standIns[i], _dispatcher.get());
    }
}

btCollisionObject* DynamicsWorld::AddStatic(const WorldShape& shape, int group, int mask) {
    if (!HasRoom()) {
        return nullptr;
    }
    btCollisionObject* object = nullptr;
    if (!_spareStatics.empty()) {
        object = _spareStatics.back();
        _spareStatics.pop_back();
    } else {
        object = new btCollisionObject();
    }
    object->setCollisionShape(_shapes.Get(shape));
    object->setWorldTransform(ShapeFrame(shape));
    // Asleep, as Bullet puts its own static bodies: its bounds are not refreshed each step (moving
    // it refreshes them), and its pairs with sleeping bodies and other solids are not tested.
    object->forceActivationState(ISLAND_SLEEPING);
    _world->addCollisionObject(object, group, mask);
    return object;
}

void DynamicsWorld::MoveStatic(btCollisionObject* object, const WorldShape& shape) {
    object->setCollisionShape(_shapes.Get(shape));
    object->setWorldTransform(ShapeFrame(shape));
    _world->updateSingleAabb(object);
}

void DynamicsWorld::RemoveStatic(btCollisionObject* object) {
    _world->removeCollisionObject(object);
    _spareStatics.push_back(object);
}

btCompoundShape* DynamicsWorld::TakeCompound() {
    if (_spareCompounds.empty()) {
        return new btCompoundShape(false, 4);
    }
    btCompoundShape* compound = _spareCompounds.back();
    _spareCompounds.pop_back();
    return compound;
}

btRigidBody* DynamicsWorld::AddBody(const BodyDesc& desc, const std::vector<WorldShape>& localShapes) {
    if (!HasRoom()) {
        return nullptr;
    }
    btCollisionShape* shape = nullptr;
    btTransform toShape = btTransform::getIdentity();
    btCompoundShape* compound = nullptr;
    if (localShapes.size() == 1) {
        // One shape simulates on its own: no compound, so two ragdoll bones meet as two capsules.
        shape = _shapes.Get(localShapes[0]);
        toShape = ShapeFrame(localShapes[0]);
    } else {
        compound = TakeCompound();
        for (const WorldShape& local : localShapes) {
            compound->addChildShape(ShapeFrame(local), _shapes.Get(local));
        }
        compound->recalculateLocalAabb();
        shape = compound;
    }
    btVector3 inertia(1, 1, 1);
    if (!localShapes.empty()) {
        shape->calculateLocalInertia(desc.mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(desc.mass, nullptr, shape, inertia);
    info.m_startWorldTransform = btTransform(ToBt(desc.rotation), ToBt(desc.position)) * toShape;
    info.m_friction = 0.6f;
    info.m_linearDamping = 0.05f;
    info.m_angularDamping = 0.6f; // ragdoll limbs settle instead of rolling on
    Body* body = nullptr;
    if (!_spareBodies.empty()) {
        body = _spareBodies.back();
        _spareBodies.pop_back();
        body->Reset(info);
    } else {
        body = MakeSpareBody(); // made with room for its links, as it is handed out again later
        body->Reset(info);
    }
    body->toShape = toShape;
    body->toObject = toShape.inverse();
    body->compound = compound;
    ++_bodiesInUse;
    // Limbs spin slowly enough that the gyroscopic term changes nothing one sees, and it costs
    // a matrix solve per body per step.
    body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    _world->addRigidBody(body, desc.group, desc.mask);
    if (!desc.useGravity) {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    SetVelocity(body, desc.velocity, desc.angularVelocity);
    return body;
}

void DynamicsWorld::RemoveBody(btRigidBody* rigidBody) {
    auto* body = static_cast<Body*>(rigidBody);
    _world->removeRigidBody(body);
    --_bodiesInUse;
    if (btCompoundShape* compound = body->compound) {
        for (int i = compound->getNumChildShapes() - 1; i >= 0; --i) {
            compound->removeChildShapeByIndex(i); // the children belong to the cache
        }
        _spareCompounds.push_back(compound);
        body->compound = nullptr;
    }
    _spareBodies.push_back(body);
}

void DynamicsWorld::SetPose(btRigidBody* rigidBody, const Vec3& position, const Quat& rotation) {
    auto* body = static_cast<Body*>(rigidBody);
    body->setWorldTransform(btTransform(ToBt(rotation), ToBt(position)) * body->toShape);
    body->activate(true);
}

void DynamicsWorld::Pose(const btRigidBody* rigidBody, Vec3& position, Quat& rotation) {
    const btTransform t = static_cast<const Body*>(rigidBody)->ObjectFrame();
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
    const btVector3 inA = static_cast<Body*>(a)->toObject * ToBt(pivotA);
    btTypedConstraint* joint = nullptr;
    if (b != nullptr) {
        const btVector3 inB = static_cast<Body*>(b)->toObject * ToBt(pivotB);
        joint = MakeIn<PointJoint>(_spareJoints, *a, *b, inA, inB);
    } else {
        joint = MakeIn<PointJoint>(_spareJoints, *a, inA);
    }
    _world->addConstraint(joint, true);
    return joint;
}

btTypedConstraint* DynamicsWorld::AddHingeJoint(btRigidBody* a, btRigidBody* b, const Vec3& pivotA,
                                                const Quat& frameA, const Vec3& pivotB, const Quat& frameB,
                                                bool useLimits, float minRadians, float maxRadians) {
    const btTransform inA = static_cast<Body*>(a)->toObject * btTransform(ToBt(frameA), ToBt(pivotA));
    btHingeConstraint* hinge = nullptr;
    if (b != nullptr) {
        const btTransform inB = static_cast<Body*>(b)->toObject * btTransform(ToBt(frameB), ToBt(pivotB));
        hinge = MakeIn<btHingeConstraint>(_spareJoints, *a, *b, inA, inB);
    } else {
        hinge = MakeIn<btHingeConstraint>(_spareJoints, *a, inA);
    }
    if (useLimits) {
        hinge->setLimit(minRadians, maxRadians);
    }
    _world->addConstraint(hinge, true);
    return hinge;
}

void DynamicsWorld::RemoveJoint(btTypedConstraint* joint) {
    _world->removeConstraint(joint);
    joint->~btTypedConstraint();
    _spareJoints.push_back(joint);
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
