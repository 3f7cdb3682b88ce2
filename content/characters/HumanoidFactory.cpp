#include "content/characters/HumanoidFactory.h"

#include "content/characters/HumanoidMesh.h"
#include "content/characters/HumanoidRig.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace crowdrig {

namespace {

constexpr Color CROWN_TINT = COLOR_WHITE; // the crown's colours are in its vertices

} // namespace

SceneObject& HumanoidFactory::Build(World& world, const HumanoidOptions& options, SceneObject* parent) {
    World::BuildScope scope(world);
    const HumanoidProportions& p = options.proportions;
    SceneObject& model = world.CreateObject(options.name, parent);
    const HumanoidRig rig(p);
    Skeleton& skeleton = rig.Build(world, model);

    const FaceStyle baked = options.look.faceVariants ? FaceStyle::None : options.look.face;
    auto& skinned = model.AddComponent<SkinnedMeshRenderer>();
    skinned.Setup(HumanoidMesh::Build(p, baked), skeleton, std::make_shared<Material>(options.look.body));

    if (options.graph) {
        model.AddComponent<AnimationController>().Setup(options.graph, skeleton);
    }

    SceneObject* head = skeleton.BoneObject(static_cast<int>(HumanoidBone::Head));
    if (options.look.faceVariants) {
        SceneObject& faces = world.CreateObject("Faces", head);
        for (int f = 1; f < FACE_STYLE_COUNT; ++f) {
            SceneObject& face = world.CreateObject("Face" + std::to_string(f), &faces);
            face.AddComponent<MeshRenderer>(HumanoidMesh::BuildFace(p, static_cast<FaceStyle>(f)),
                                            std::make_shared<Material>(COLOR_WHITE));
            face.SetActive(static_cast<FaceStyle>(f) == options.look.face);
        }
    }
    if (options.look.crown) {
        SceneObject& crown = world.CreateObject("Crown", head);
        crown.AddComponent<MeshRenderer>(HumanoidMesh::BuildCrown(p.headRadius),
                                         std::make_shared<Material>(CROWN_TINT));
    }
    return model;
}

} // namespace crowdrig
