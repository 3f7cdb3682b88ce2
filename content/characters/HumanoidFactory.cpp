/*
 * Assembles one humanoid in the world: a root object, its bones and skeleton, a skinned body and,
 * where the options ask for them, an animation controller, switchable faces and a crown. Geometry
 * comes from HumanoidMesh through function-local caches that last until the program ends, so a
 * mesh outlives the figures that use it. The skeleton has to be built first, because the renderer,
 * the controller and the head's attachments all need it or one of its bones.
 */
#include "content/characters/HumanoidFactory.h"

#include "content/characters/FigureMaterial.h"
#include "content/characters/HumanoidMesh.h"
#include "content/characters/HumanoidRig.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <map>
#include <memory>

namespace crowdrig {

namespace {

constexpr Color CROWN_TINT = COLOR_WHITE; // the crown's colours are in its vertices

// Figures of the same proportions and look share their meshes and materials, so that a battle
// full of them draws in a few instanced calls instead of one call per figure.
using ShapeKey = std::array<float, 9>; // the proportions, and a face or a crown size

// Keys compare floats exactly, so any difference in a size means a separate mesh. A new field that
// changes the geometry must be added here, or differing figures would share one mesh.
ShapeKey KeyOf(const HumanoidProportions& p, float extra) {
    return {p.legLength, p.bodyHeight, p.bodyRadius, p.headRadius,
            p.armLength, p.armRadius,  p.legRadius,  static_cast<float>(p.bodySides),
            extra};
}

template <class T, class Make>
std::shared_ptr<T> Shared(std::map<ShapeKey, std::shared_ptr<T>>& cache, const ShapeKey& key, Make make) {
    // A new key first gets a null pointer, which make() then replaces, so one lookup serves both
    // hit and miss.
    auto [it, added] = cache.try_emplace(key);
    if (added) {
        it->second = make();
    }
    return it->second;
}

std::shared_ptr<const SkinnedMeshData> SharedBody(const HumanoidProportions& p, FaceStyle face) {
    static std::map<ShapeKey, std::shared_ptr<const SkinnedMeshData>> cache;
    return Shared(cache, KeyOf(p, static_cast<float>(face)), [&] { return HumanoidMesh::Build(p, face); });
}

std::shared_ptr<Mesh> SharedFace(const HumanoidProportions& p, FaceStyle face) {
    static std::map<ShapeKey, std::shared_ptr<Mesh>> cache;
    return Shared(cache, KeyOf(p, static_cast<float>(face)),
                  [&] { return HumanoidMesh::BuildFace(p, face); });
}

std::shared_ptr<Mesh> SharedCrown(float headRadius) {
    static std::map<ShapeKey, std::shared_ptr<Mesh>> cache;
    // The other eight entries become zero: figures with equal heads share a crown whatever their
    // bodies are like.
    return Shared(cache, ShapeKey{headRadius}, [&] { return HumanoidMesh::BuildCrown(headRadius); });
}

} // namespace

SceneObject& HumanoidFactory::Build(World& world, const HumanoidOptions& options, SceneObject* parent) {
    World::BuildScope scope(world);
    const HumanoidProportions& p = options.proportions;
    SceneObject& model = world.CreateObject(options.name, parent);
    const HumanoidRig rig(p);
    Skeleton& skeleton = rig.Build(world, model);

    // With switchable faces the body is baked without one, or it would show under the active
    // variant. Such figures also share one body mesh whichever face they wear.
    const FaceStyle baked = options.look.faceVariants ? FaceStyle::None : options.look.face;
    auto& skinned = model.AddComponent<SkinnedMeshRenderer>();
    skinned.Setup(SharedBody(p, baked), skeleton, FigureMaterial(options.look.body));

    if (options.graph) {
        model.AddComponent<AnimationController>().Setup(options.graph, skeleton);
    }

    // Parenting to the head bone's object makes faces and crown follow the animated head.
    SceneObject* head = skeleton.BoneObject(static_cast<int>(HumanoidBone::Head));
    if (options.look.faceVariants) {
        SceneObject& faces = world.CreateObject("Faces", head);
        // Starts at 1 to skip None, giving Face1 to Face4.
        for (int f = 1; f < FACE_STYLE_COUNT; ++f) {
            SceneObject& face = world.CreateObject("Face" + std::to_string(f), &faces);
            face.AddComponent<MeshRenderer>(SharedFace(p, static_cast<FaceStyle>(f)),
                                            FigureMaterial(COLOR_WHITE));
            // If the look's face is None, all the variants stay inactive.
            face.SetActive(static_cast<FaceStyle>(f) == options.look.face);
        }
    }
    if (options.look.crown) {
        SceneObject& crown = world.CreateObject("Crown", head);
        crown.AddComponent<MeshRenderer>(SharedCrown(p.headRadius), FigureMaterial(CROWN_TINT));
    }
    return model;
}

} // namespace crowdrig
