#pragma once
#include "content/characters/HumanoidLook.h"
#include "content/characters/HumanoidProportions.h"
#include "engine/anim/SkinnedMeshData.h"

#include <memory>

namespace crowdrig {

class Mesh;
class SkinnedMeshBuilder;

/// The low-poly humanoid: a capsule body, a sphere head and stubby two-part limbs, white so the
/// material gives the colour, with the face's dark details in the vertex colours.
class HumanoidMesh final {
public:
    static std::shared_ptr<SkinnedMeshData> Build(const HumanoidProportions& proportions, FaceStyle face);
    /// A face on its own, in the head bone's space, for models that switch faces by object.
    static std::shared_ptr<Mesh> BuildFace(const HumanoidProportions& proportions, FaceStyle face);
    /// A gold crown sitting on a head of the given radius, in the head bone's space.
    static std::shared_ptr<Mesh> BuildCrown(float headRadius);

private:
    static void AddFace(SkinnedMeshBuilder& builder, const Vec3& headCenter, float headRadius, FaceStyle face,
                        int headBone);
};

} // namespace crowdrig
