#include "engine/render/SceneCollector.h"

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

namespace crowdrig {
namespace {

/// The top three rows of each matrix, the layout the skinning shader reads.
void AppendBoneTexels(const std::vector<Mat4>& bones, std::vector<Vec4>& texels) {
    for (const Mat4& m : bones) {
        texels.emplace_back(m[0][0], m[1][0], m[2][0], m[3][0]);
        texels.emplace_back(m[0][1], m[1][1], m[2][1], m[3][1]);
        texels.emplace_back(m[0][2], m[1][2], m[2][2], m[3][2]);
    }
}

} // namespace

SceneCollector::SceneCollector(std::shared_ptr<Mesh> particleQuad, std::shared_ptr<Material> particleMaterial)
    : _particleQuad(std::move(particleQuad)), _particleMaterial(std::move(particleMaterial)) {}

void SceneCollector::Collect(const World& world, const Camera& camera, SceneFrame& frame) {
    for (Group& g : _groups) {
        g.instances.clear();
    }
    _sorted.clear();
    _sortedInstances.clear();
    const Vec3 eye = camera.GetTransform().Position();

    for (MeshRenderer* r : world.Components<MeshRenderer>()) {
        const Mesh* mesh = r->GetMesh().get();
        const Material* material = r->SharedMaterial().get();
        if (!r->IsVisible() || mesh == nullptr || material == nullptr || mesh->indices.empty()) {
            continue;
        }
        const RenderState state = material->ResolveState();
        const Transform& t = r->GetTransform();
        InstanceData instance{t.LocalToWorldMatrix(), r->Tint()};
        if (mesh->IsSkinned()) {
            const std::vector<Mat4>& bones = r->SkinMatrices();
            assert(!bones.empty() && "a skinned mesh's renderer needs its skin matrices");
            if (bones.empty()) {
                continue;
            }
            if (frame.gatherBones) {
                instance.firstBoneTexel = static_cast<float>(frame.boneTexels.size());
                AppendBoneTexels(bones, frame.boneTexels);
            }
        }
        if (state.IsTransparentQueue()) {
            const auto first = static_cast<uint32_t>(_sortedInstances.size());
            _sortedInstances.push_back(instance);
            _sorted.push_back({glm::distance(eye, Vec3(instance.model[3])), mesh, material, state, first, 1});
            continue;
        }
        auto [it, added] = _groupIndex.try_emplace({mesh, material}, _groups.size());
        if (added) {
            _groups.push_back({mesh, material, state, {}});
        }
        Group& group = _groups[it->second];
        group.state = state; // the material may have switched mode since last frame
        group.instances.push_back(instance);
    }

    // Particles: camera-facing quads, one batch per system, sorted with the transparent ones.
    const Mat4 facing = glm::mat4_cast(camera.GetTransform().Rotation());
    for (ParticleSystem* ps : world.Components<ParticleSystem>()) {
        if (ps->Particles().empty()) {
            continue;
        }
        const Material* material =
            ps->GetMaterial() != nullptr ? ps->GetMaterial().get() : _particleMaterial.get();
        const auto first = static_cast<uint32_t>(_sortedInstances.size());
        const bool fade = ps->Settings().fadeOut;
        const bool shrink = ps->Settings().shrink;
        for (const Particle& p : ps->Particles()) {
            const float life = 1.0f - p.age / p.lifetime;
            const float size = shrink ? p.size * life : p.size;
            Mat4 model = glm::translate(Mat4(1), p.position) * facing;
            model = glm::scale(model, Vec3(size));
            Color tint = p.color;
            if (fade) {
                tint.a *= life;
            }
            _sortedInstances.push_back({model, tint});
        }
        _sorted.push_back({glm::distance(eye, ps->GetTransform().Position()), _particleQuad.get(), material,
                           material->ResolveState(), first, static_cast<uint32_t>(ps->Particles().size())});
    }

    // Opaque groups by queue; groups of one queue keep their first-seen order.
    _groupOrder.clear();
    for (size_t i = 0; i < _groups.size(); ++i) {
        if (!_groups[i].instances.empty()) {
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
        frame.batches.push_back({g.mesh, g.material, g.state, static_cast<uint32_t>(frame.instances.size()),
                                 static_cast<uint32_t>(g.instances.size())});
        frame.instances.insert(frame.instances.end(), g.instances.begin(), g.instances.end());
    }

    // Transparent: by queue, then far to near.
    std::sort(_sorted.begin(), _sorted.end(), [](const Sorted& a, const Sorted& b) {
        if (a.state.queue != b.state.queue) {
            return a.state.queue < b.state.queue;
        }
        if (a.distance != b.distance) {
            return a.distance > b.distance;
        }
        return a.firstInstance < b.firstInstance; // as gathered
    });
    for (const Sorted& s : _sorted) {
        DrawBatch* last = frame.batches.empty() ? nullptr : &frame.batches.back();
        const bool merge = last != nullptr && last->mesh == s.mesh && last->material == s.material &&
                           last->state.IsTransparentQueue() &&
                           last->firstInstance + last->instanceCount == frame.instances.size();
        if (merge) {
            last->instanceCount += s.instanceCount;
        } else {
            frame.batches.push_back({s.mesh, s.material, s.state,
                                     static_cast<uint32_t>(frame.instances.size()), s.instanceCount});
        }
        frame.instances.insert(frame.instances.end(), _sortedInstances.begin() + s.firstInstance,
                               _sortedInstances.begin() + s.firstInstance + s.instanceCount);
    }

    // Drop groups unused this frame once many pile up (meshes and materials come and go).
    if (_groups.size() > 64 && _groupOrder.size() < _groups.size() / 2) {
        std::vector<Group> kept;
        _groupIndex.clear();
        for (size_t index : _groupOrder) {
            _groupIndex[{_groups[index].mesh, _groups[index].material}] = kept.size();
            kept.push_back(std::move(_groups[index]));
        }
        _groups = std::move(kept);
    }
}

} // namespace crowdrig
