#include "engine/render/Frustum.h"
#include "FrameSeenBy.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneCollector.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

// A camera at the origin looking along +z, 90 degrees both ways, near 1, far 100: each side
// plane is where |x| or |y| equals z, so distances to it are easy to write down.
Mat4 SquareView() {
    return glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f) *
           glm::lookAtLH(Vec3(0), Vec3(0, 0, 1), Vec3(0, 1, 0));
}

TEST(Frustum, SpheresInsideOrStraddlingAPlaneAreSeenAndOnlyThoseWhollyOutsideAreNot) {
    const Frustum frustum(SquareView());
    struct Case {
        const char* where;
        Vec3 center;
        float radius;
        bool seen;
    };
    // A point (x, 0, z) is sqrt(0.5) * (z - x) inside the right plane.
    const float side = std::sqrt(0.5f);
    const Case cases[] = {
        {"in the middle", {0, 0, 50}, 1, true},
        {"a point just inside the near plane", {0, 0, 1.01f}, 0, true},
        {"behind the eye", {0, 0, -5}, 1, false},
        {"behind the eye, reaching through the near plane", {0, 0, -5}, 6.5f, true},
        {"short of the near plane by its radius", {0, 0, 0.4f}, 0.5f, false},
        {"beyond the far plane", {0, 0, 102}, 1, false},
        {"straddling the far plane", {0, 0, 100.5f}, 1, true},
        {"right of the view", {20, 0, 10}, 1, false},
        {"straddling the right plane", {11, 0, 10}, 1, true},
        {"just outside the right plane", {10 + 1.01f / side, 0, 10}, 1, false},
        {"left of the view", {-20, 0, 10}, 1, false},
        {"straddling the left plane", {-10.5f, 0, 10}, 1, true},
        {"above the view", {0, 20, 10}, 1, false},
        {"straddling the top plane", {0, 10.5f, 10}, 1, true},
        {"below the view", {0, -20, 10}, 1, false},
        {"straddling the bottom plane", {0, -10.5f, 10}, 1, true},
        {"a big sphere around the whole view", {0, 0, 0}, 500, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.MaySee({c.center, c.radius}), c.seen) << c.where;
    }
}

// What reaches the backend is what may be on screen: renderers by their mesh's sphere carried by
// their transform (and bones), blob shadows and particles by their own size.
TEST(Frustum, TheCollectorLeavesOutOnlyWhatLiesWhollyOutsideTheView) {
    World world;
    SceneObject& eye = world.CreateObject("eye");
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetFieldOfView(90);
    auto box = MeshBuilder::Box({2, 2, 2}); // reaches sqrt(3) from its centre
    auto material = std::make_shared<Material>(COLOR_WHITE);
    auto skinned = MeshBuilder::Box({2, 2, 2});
    skinned->boneIndices.assign(skinned->VertexCount(), Vec4(0));
    skinned->boneWeights.assign(skinned->VertexCount(), Vec4(1, 0, 0, 0));

    struct Case {
        const char* what;
        Vec3 at;
        float scale;
        Vec3 bone; // the skinned box's one bone moves it this far from its object
        bool seen;
    };
    const Case cases[] = {
        {"in front", {0, 0, 10}, 1, {}, true},
        {"behind the eye", {0, 0, -10}, 1, {}, false},
        {"its centre off to the side, its corner in view", {11.5f, 0, 10}, 1, {}, true},
        {"off to the side", {14, 0, 10}, 1, {}, false},
        {"off to the side, but scaled up into view", {14, 0, 10}, 3, {}, true},
        {"a skinned figure whose bone carries it into view", {0, 0, -10}, 1, {0, 0, 20}, true},
        {"a skinned figure whose bone carries it out of view", {0, 0, 10}, 1, {0, 0, -20}, false},
    };
    // Each renderer is told apart by its tint's red: its number in the table.
    std::vector<std::string> wanted;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SceneObject& o = world.CreateObject(c.what);
        o.GetTransform().SetPosition(c.at);
        o.GetTransform().SetLocalScale(Vec3(c.scale));
        const bool isSkinned = c.bone != Vec3(0);
        MeshRenderer& r = o.AddComponent<MeshRenderer>(isSkinned ? skinned : box, material);
        r.SetTint({static_cast<float>(i), 1, 1, 1});
        if (isSkinned) {
            r.SkinMatrices() = {glm::translate(Mat4(1), c.bone)};
        }
        if (c.seen) {
            wanted.emplace_back(c.what);
        }
    }
    SceneCollector collector({MeshBuilder::Quad(), material, nullptr, nullptr});
    SceneFrame frame = FrameSeenBy(camera);
    collector.Collect(world, camera, frame);
    std::vector<std::string> seen;
    for (const InstanceData& instance : frame.instances) {
        seen.emplace_back(cases[static_cast<size_t>(instance.tint.r)].what);
    }
    std::sort(seen.begin(), seen.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(seen, wanted);
    EXPECT_EQ(frame.culled, std::size(cases) - wanted.size());
}

// The crowd's shared meshes are baked again in place: their sphere must follow their vertices.
TEST(Frustum, AMeshBakedAgainInPlaceIsJudgedWhereItsVerticesAreNow) {
    World world;
    Camera& camera = world.CreateObject("eye").AddComponent<Camera>();
    auto mesh = MeshBuilder::Box({1, 1, 1});
    for (Vec3& p : mesh->positions) {
        p.z += 10;
    }
    mesh->MarkVerticesChanged();
    auto material = std::make_shared<Material>(COLOR_WHITE);
    world.CreateObject("baked").AddComponent<MeshRenderer>(mesh, material);
    SceneCollector collector({MeshBuilder::Quad(), material, nullptr, nullptr});
    SceneFrame frame = FrameSeenBy(camera);
    struct Step {
        const char* what;
        float moveZ;
        size_t drawn;
    };
    const Step steps[] = {{"ahead", 0, 1}, {"baked behind the eye", -20, 0}, {"baked ahead again", 20, 1}};
    for (const Step& step : steps) {
        for (Vec3& p : mesh->positions) {
            p.z += step.moveZ;
        }
        mesh->MarkVerticesChanged();
        frame.Clear();
        collector.Collect(world, camera, frame);
        EXPECT_EQ(frame.instances.size(), step.drawn) << step.what;
    }
}

TEST(Frustum, BlobShadowsAndParticlesOutOfViewAreLeftOut) {
    World world;
    Camera& camera = world.CreateObject("eye").AddComponent<Camera>();
    camera.SetFieldOfView(90);
    auto material = std::make_shared<Material>(COLOR_WHITE);
    auto fade = std::make_shared<Material>(COLOR_WHITE);
    fade->ApplyBlendMode(BlendMode::Fade);
    // Blobs lie on the ground (y = 0) under their figure: one ahead, one behind the eye.
    for (float z : {10.0f, -10.0f}) {
        SceneObject& figure = world.CreateObject("figure");
        figure.GetTransform().SetPosition({0, 0, z});
        figure.AddComponent<BlobShadow>().SetRadius(0.5f);
    }
    // One system with two particles ahead and two behind the eye (it moved between bursts), and
    // one wholly behind it.
    for (float z : {10.0f, -30.0f}) {
        SceneObject& o = world.CreateObject("sparks");
        o.GetTransform().SetPosition({0, 0, z});
        ParticleSystem& ps = o.AddComponent<ParticleSystem>();
        ps.Settings().playOnStart = false;
        ps.Emit(2);
        o.GetTransform().SetPosition({0, 0, -10});
        ps.Emit(2);
    }
    SceneCollector collector({MeshBuilder::Quad(), fade, MeshBuilder::Plane({2, 2}), material});
    SceneFrame frame = FrameSeenBy(camera);
    collector.Collect(world, camera, frame);
    ASSERT_EQ(frame.batches.size(), 2u) << "the blobs, then the one system with particles in view";
    EXPECT_EQ(frame.batches[0].instanceCount, 1u) << "the blob ahead";
    EXPECT_EQ(frame.instances[frame.batches[0].firstInstance].model[3].z, 10);
    EXPECT_EQ(frame.batches[1].instanceCount, 2u) << "the particles ahead";
    EXPECT_EQ(frame.culled, 1u + 2u + 4u);
}

// A skinned figure's reach is kept while its pose stays: a bone written in place, a bone more or
// the mesh baked again must each be judged where they put the figure now.
TEST(Frustum, ASkinnedFigureIsJudgedWhereItsPoseAndMeshPutItNow) {
    World world;
    Camera& camera = world.CreateObject("eye").AddComponent<Camera>();
    auto mesh = MeshBuilder::Box({1, 1, 1});
    mesh->boneIndices.assign(mesh->VertexCount(), Vec4(0));
    mesh->boneWeights.assign(mesh->VertexCount(), Vec4(1, 0, 0, 0));
    auto material = std::make_shared<Material>(COLOR_WHITE);
    SceneObject& figure = world.CreateObject("figure");
    figure.GetTransform().SetPosition({0, 0, 10});
    MeshRenderer& renderer = figure.AddComponent<MeshRenderer>(mesh, material);
    renderer.SkinMatrices() = {Mat4(1)};
    SceneCollector collector({MeshBuilder::Quad(), material, nullptr, nullptr});
    SceneFrame frame = FrameSeenBy(camera);
    struct Step {
        const char* what;
        void (*change)(MeshRenderer& renderer, Mesh& mesh);
        size_t drawn;
    };
    const Step steps[] = {
        {"as bound, ahead", [](MeshRenderer&, Mesh&) {}, 1},
        {"its bone moved behind the eye in place",
         [](MeshRenderer& r, Mesh&) { r.SkinMatrices()[0][3] = Vec4(0, 0, -30, 1); }, 0},
        {"unchanged, still behind", [](MeshRenderer&, Mesh&) {}, 0},
        {"a second bone reaching back into view",
         [](MeshRenderer& r, Mesh&) { r.SkinMatrices().push_back(Mat4(1)); }, 1},
        {"both bones behind the eye",
         [](MeshRenderer& r, Mesh&) { r.SkinMatrices()[1] = r.SkinMatrices()[0]; }, 0},
        {"the mesh baked again far ahead of its bones",
         [](MeshRenderer&, Mesh& m) {
             for (Vec3& p : m.positions) {
                 p.z += 35;
             }
             m.MarkVerticesChanged();
         },
         1},
    };
    for (const Step& step : steps) {
        step.change(renderer, *mesh);
        frame.Clear();
        collector.Collect(world, camera, frame);
        EXPECT_EQ(frame.instances.size(), step.drawn) << step.what;
    }
}

} // namespace
} // namespace crowdrig
