#include "engine/render/SceneCollector.h"

#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace crowdrig {
namespace {

// Blobs sit just above their ground (no fighting with it) and are gone this high above it.
constexpr float BLOB_ABOVE_GROUND = 0.03f;
constexpr float BLOB_FADE_HEIGHT = 4.0f;

/// The top three rows of each matrix, the layout the skinning shader reads.
void AppendBoneTexels(const std::vector<Mat4>& bones, std::vector<Vec4>& texels) {
    for (const Mat4& m : bones) {
        texels.emplace_back(m[0][0], m[1][0], m[2][0], m[3][0]);
        texels.emplace_back(m[0][1], m[1][1], m[2][1], m[3][1]);
        texels.emplace_back(m[0][2], m[1][2], m[2][2], m[3][2]);
    }
}

// A matrix column as four floats side by side, as GCC and Clang vectorise them.
typedef float Column __attribute__((vector_size(16)));

/// Where a renderer's mesh may reach in the world, from where it reaches in its object's space.
BoundingSphere WorldSphere(const BoundingSphere& sphere, const Mat4& model) {
    // Asked for every renderer every frame: the columns are summed four lanes at a time, in the
    // order a vector's x, y and z would be.
    const Vec3 c = sphere.center;
    const Column placed = std::bit_cast<Column>(model[0]) * c.x + std::bit_cast<Column>(model[1]) * c.y +
                          std::bit_cast<Column>(model[2]) * c.z + std::bit_cast<Column>(model[3]);
    return {{placed[0], placed[1], placed[2]}, sphere.radius * std::sqrt(LargestScaleSquared(model))};
}

/// A particle system's quads in view, facing the camera, scaled: written out rather than multiplied.
void AppendParticles(const ParticleSystem& ps, const Mat4& facing, const Frustum& frustum,
                     SceneFrame& frame) {
    const bool fade = ps.Settings().fadeOut;
    const bool shrink = ps.Settings().shrink;
    for (const Particle& p : ps.Particles()) {
        const float life = 1.0f - p.age / p.lifetime;
        const float size = shrink ? p.size * life : p.size;
        if (!frustum.MaySee({p.position, size})) { // a quad of that size turned any way fits
            ++frame.culled;
            continue;
        }
        Mat4 model = facing;
        model[0] *= size;
        model[1] *= size;
        model[2] *= size;
        model[3] = Vec4(p.position, 1);
        Color tint = p.color;
        if (fade) {
            tint.a *= life;
        }
        frame.instances.push_back({model, tint});
    }
}

} // namespace

SceneCollector::SceneCollector(Looks looks) : _looks(std::move(looks)) {}

uint32_t SceneCollector::StartGroup(const Mesh* mesh, const Material* material, const RenderState& state,
                                    uint32_t index) {
    if (index == BatchIndex::NONE) {
        index = static_cast<uint32_t>(_groupCount);
        if (_groupCount == _groups.size()) {
            _groups.emplace_back();
        }
        ++_groupCount;
        Group& added = _groups[index];
        added.mesh = mesh;
        added.material = material;
        added.count = 0;
        _index.Add(mesh, material, index);
    }
    Group& group = _groups[index];
    group.state = state; // the material may have switched mode since last frame
    group.first = BatchIndex::NONE;
    return index;
}

void SceneCollector::CollectBlobShadows(const World& world, const Frustum& frustum, SceneFrame& frame) {
    const Mesh* mesh = _looks.blobMesh.get();
    const Material* material = _looks.blobMaterial.get();
    if (mesh == nullptr || material == nullptr) {
        return;
    }
    size_t walked = 0;
    for (BlobShadow* blob : world.Components<BlobShadow>()) {
        ++walked;
        const Mat4& placed = blob->GetTransform().LocalToWorldMatrix();
        const Vec3 at(placed[3]);
        const float lift = std::max(at.y - blob->GroundHeight(), 0.0f);
        const float strength = 1.0f - std::min(lift / BLOB_FADE_HEIGHT, 1.0f);
        const float scale = glm::length(Vec3(placed[0])); // a shrinking figure casts a shrinking blob
        if (strength <= 0 || scale <= 0) {
            continue;
        }
        const float radius = blob->Radius() * scale * (0.6f + 0.4f * strength);
        const Vec3 ground(at.x, blob->GroundHeight() + BLOB_ABOVE_GROUND, at.z);
        if (!frustum.MaySee({ground, radius})) {
            ++frame.culled;
            continue;
        }
        _blobs.push_back({ground, radius, strength});
    }
    _blobs.reserve(walked); // see Collect
    if (!_blobs.empty()) {
        _blobGroup = GroupOf(mesh, material, material->ResolveState());
        _groups[_blobGroup].count += static_cast<uint32_t>(_blobs.size());
    }
}

void SceneCollector::PlaceOpaque(SceneFrame& frame) {
    // Opaque groups by queue; groups of one queue keep their first-seen order.
    _groupOrder.clear();
    for (size_t i = 0; i < _groupCount; ++i) {
        if (_groups[i].count > 0) {
            _groupOrder.push_back(i);
        }
    }
    // Ties go by first-seen order; std::sort, unlike stable_sort, takes no buffer from the heap.
    std::sort(_groupOrder.begin(), _groupOrder.end(), [this](size_t a, size_t b) {
        const int qa = _groups[a].state.queue;
        const int qb = _groups[b].state.queue;
        return qa != qb ? qa < qb : a < b;
    });
    for (size_t index : _groupOrder) {
        const Group& g = _groups[index];
        frame.batches.push_back(
            {g.mesh, g.material, g.state, static_cast<uint32_t>(frame.instances.size()), g.count});
        for (uint32_t i = g.first; i != BatchIndex::NONE; i = _opaque[i].next) {
            const Opaque& o = _opaque[i];
            frame.instances.push_back({*o.model, o.tint, o.firstBoneTexel});
        }
        if (index != _blobGroup) {
            continue;
        }
        // Flat on the ground, scaled across it: the matrix written out rather than multiplied.
        for (const Blob& b : _blobs) {
            frame.instances.push_back(
                {Mat4(Vec4(b.radius, 0, 0, 0), Vec4(0, 1, 0, 0), Vec4(0, 0, b.radius, 0), Vec4(b.ground, 1)),
                 Color{1, 1, 1, b.strength}, 0});
        }
    }
}

void SceneCollector::PlaceSorted(const Frustum& frustum, const Mat4& facing, SceneFrame& frame) {
    std::sort(_sortKeys.begin(), _sortKeys.end());
    for (const SortKey& key : _sortKeys) {
        const Sorted& s = _sorted[key.item];
        const auto first = static_cast<uint32_t>(frame.instances.size());
        if (s.particles == nullptr) {
            frame.instances.push_back({*s.model, s.tint, s.firstBoneTexel});
        } else {
            AppendParticles(*s.particles, facing, frustum, frame);
        }
        const auto count = static_cast<uint32_t>(frame.instances.size()) - first;
        if (count == 0) {
            continue; // every particle out of view: no batch
        }
        DrawBatch* last = frame.batches.empty() ? nullptr : &frame.batches.back();
        const bool merge = last != nullptr && last->mesh == s.mesh && last->material == s.material &&
                           last->state.IsTransparentQueue() &&
                           last->firstInstance + last->instanceCount == first;
        if (merge) {
            last->instanceCount += count;
        } else {
            frame.batches.push_back({s.mesh, s.material, s.state, first, count});
        }
    }
}

void SceneCollector::Collect(const World& world, const Camera& camera, SceneFrame& frame) {
    for (size_t i = 0; i < _groupCount; ++i) {
        _groups[i].count = 0;
    }
    _opaque.clear();
    _blobs.clear();
    _blobGroup = BatchIndex::NONE;
    _lastMesh = nullptr; // groups may have moved since
    _lastMaterial = nullptr;
    _sorted.clear();
    _sortKeys.clear();
    const Vec3 eye = camera.GetTransform().Position();
    const Frustum frustum(frame.projection * frame.view);

    // Neighbours in the scene mostly share a mesh and a material: what is worked out from them
    // is kept for the next renderer (neither changes while a frame is gathered).
    const Mesh* sphereMesh = nullptr;
    BoundingSphere localSphere;
    const Material* stateMaterial = nullptr;
    RenderState state;
    size_t renderers = 0;
    for (MeshRenderer* r : world.Components<MeshRenderer>()) {
        ++renderers;
        const Mesh* mesh = r->GetMesh().get();
        const Material* material = r->SharedMaterial().get();
        if (!r->IsVisible() || mesh == nullptr || material == nullptr || mesh->indices.empty()) {
            continue;
        }
        const Mat4& model = r->GetTransform().LocalToWorldMatrix();
        const bool skinned = mesh->IsSkinned();
        const std::vector<Mat4>& bones = r->SkinMatrices();
        if (skinned) {
            assert(!bones.empty() && "a skinned mesh's renderer needs its skin matrices");
            if (bones.empty()) {
                continue;
            }
        }
        if (mesh != sphereMesh) {
            sphereMesh = mesh;
            localSphere = mesh->LocalSphere();
        }
        // A skinned mesh is carried by each bone first: a ragdoll's limbs go far from where they
        // were bound.
        const BoundingSphere& reach = skinned ? r->PosedSphere(localSphere) : localSphere;
        if (!frustum.MaySee(WorldSphere(reach, model))) {
            ++frame.culled;
            continue;
        }
        if (material != stateMaterial) {
            stateMaterial = material;
            state = material->ResolveState();
        }
        float firstBoneTexel = 0;
        if (skinned && frame.gatherBones) {
            firstBoneTexel = static_cast<float>(frame.boneTexels.size());
            AppendBoneTexels(bones, frame.boneTexels);
        }
        if (state.IsTransparentQueue()) {
            _sortKeys.push_back(SortKey::Of(state.queue, glm::distance(eye, Vec3(model[3])), _sorted.size()));
            _sorted.push_back({mesh, material, state, nullptr, &model, r->Tint(), firstBoneTexel});
        } else {
            AddOpaque(mesh, material, state, model, r->Tint(), firstBoneTexel);
        }
    }
    // Room for every renderer there is, in view or not: how many are in view changes from frame
    // to frame (corpses pile up as a battle goes on), and a list growing then takes from the heap.
    _opaque.reserve(renderers);
    CollectBlobShadows(world, frustum, frame);

    // Particles: camera-facing quads, one batch per system, sorted with the transparent ones.
    size_t systems = 0;
    for (ParticleSystem* ps : world.Components<ParticleSystem>()) {
        ++systems;
        if (ps->Particles().empty()) {
            continue;
        }
        const Material* material =
            ps->GetMaterial() != nullptr ? ps->GetMaterial().get() : _looks.particleMaterial.get();
        const RenderState particleState = material->ResolveState();
        _sortKeys.push_back(SortKey::Of(particleState.queue,
                                        glm::distance(eye, ps->GetTransform().Position()), _sorted.size()));
        _sorted.push_back({_looks.particleQuad.get(), material, particleState, ps, nullptr, COLOR_WHITE, 0});
    }

    _sorted.reserve(renderers + systems);
    _sortKeys.reserve(renderers + systems);

    PlaceOpaque(frame);
    PlaceSorted(frustum, glm::mat4_cast(camera.GetTransform().Rotation()), frame);

    // Set aside groups unused this frame once many pile up (meshes and materials come and go);
    // they keep their room for the pairs that come next.
    if (_groupCount > 64 && _groupOrder.size() < _groupCount / 2) {
        _index.Clear();
        size_t kept = 0;
        for (size_t i = 0; i < _groupCount; ++i) {
            if (_groups[i].count == 0) {
                continue;
            }
            if (i != kept) {
                std::swap(_groups[i], _groups[kept]);
            }
            _index.Add(_groups[kept].mesh, _groups[kept].material, static_cast<uint32_t>(kept));
            ++kept;
        }
        _groupCount = kept;
    }
}

} // namespace crowdrig
