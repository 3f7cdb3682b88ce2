#pragma once
#include "content/characters/HumanoidLook.h"
#include "content/characters/HumanoidProportions.h"
#include "engine/anim/AnimatorGraph.h"

#include <memory>
#include <string>

namespace crowdrig {

class SceneObject;
class World;

/// Everything that makes one humanoid model variant.
struct HumanoidOptions {
    std::string name = "Model";
    HumanoidProportions proportions;
    HumanoidLook look;
    std::shared_ptr<const AnimatorGraph> graph; // none: the model stands in its bind pose
};

/// Builds a humanoid model object: bone objects, Skeleton, AnimationController, and a
/// SkinnedMeshRenderer in the look's colour. Models of the same proportions and look share their
/// meshes and materials. Faces that switch by object go under "Head/Faces", the crown under
/// "Head/Crown".
class HumanoidFactory final {
public:
    static SceneObject& Build(World& world, const HumanoidOptions& options, SceneObject* parent = nullptr);
};

} // namespace crowdrig
