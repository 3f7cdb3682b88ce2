// One capsule bone against the floor box, contacts found again every pass as in a step, by
// Bullet's GJK (argument 0) and by our closed-form algorithm (argument 1), over lying, tilted and
// standing poses. Compare the two under callgrind in one run, and divide each total by 12,000
// passes (200 iterations of 3 poses x 20 passes):
//   valgrind --tool=callgrind --toggle-collect='*processCollision*' bench_physics
//       --benchmark_filter=CapsuleOnBox
// Measured: 6,090 instructions a pass by GJK, 1,315 by ours.
#include "engine/physics/detail/CapsuleBoxAlgorithm.h"

#include <btBulletCollisionCommon.h>

#include <benchmark/benchmark.h>

#include <array>

namespace crowdrig::detail {
namespace {

void BM_CapsuleOnBox(benchmark::State& state) {
    const bool ours = state.range(0) == 1;
    btDefaultCollisionConstructionInfo setup;
    setup.m_customCollisionAlgorithmMaxElementSize = sizeof(CapsuleBoxAlgorithm);
    btDefaultCollisionConfiguration configuration(setup);
    btCollisionDispatcher dispatcher(&configuration);
    CapsuleBoxAlgorithm::Maker maker;
    if (ours) {
        CapsuleBoxAlgorithm::Register(dispatcher, maker);
    }
    btCapsuleShape bone(0.1f, 0.4f);
    btBoxShape floor(btVector3(5, 0.5f, 5));
    const btTransform floorPose(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0));
    const btVector3 z(0, 0, 1);
    const std::array<btTransform, 3> poses{
        btTransform(btQuaternion(z, SIMD_HALF_PI), btVector3(0, 0.095f, 0)), // lying
        btTransform(btQuaternion(z, 1.2f), btVector3(0, 0.27f, 0)),          // tilted
        btTransform(btQuaternion::getIdentity(), btVector3(0, 0.295f, 0)),   // standing
    };
    btCollisionObject capsule;
    capsule.setCollisionShape(&bone);
    btCollisionObject box;
    box.setCollisionShape(&floor);
    box.setWorldTransform(floorPose);
    btCollisionObjectWrapper boxWrap(nullptr, &floor, &box, floorPose, -1, -1);
    btDispatcherInfo info;
    for (auto _ : state) {
        for (const btTransform& pose : poses) {
            capsule.setWorldTransform(pose);
            btCollisionObjectWrapper capsuleWrap(nullptr, &bone, &capsule, pose, -1, -1);
            btCollisionAlgorithm* algorithm =
                dispatcher.findAlgorithm(&boxWrap, &capsuleWrap, nullptr, BT_CONTACT_POINT_ALGORITHMS);
            btManifoldResult result(&boxWrap, &capsuleWrap);
            for (int pass = 0; pass < 20; ++pass) {
                algorithm->processCollision(&boxWrap, &capsuleWrap, info, &result);
            }
            benchmark::DoNotOptimize(result.getPersistentManifold()->getNumContacts());
            algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(algorithm);
        }
    }
}
// A fixed count, so that callgrind totals divide into instructions per contact pass.
BENCHMARK(BM_CapsuleOnBox)->ArgName("ours")->Arg(0)->Arg(1)->Iterations(200);

} // namespace
} // namespace crowdrig::detail
