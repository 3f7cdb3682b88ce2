#pragma once
#include "engine/anim/Pose.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace crowdrig {

class SceneObject;

/// The bones of a rig: descendant scene objects, listed parents first. Bone matrices are
/// expressed in the space of the object carrying the skeleton, which is the skinned mesh's space.
class Skeleton final : public Component {
public:
    /// Adds a bone; `parent` is a bone index added earlier, or -1 for a bone directly under the
    /// skeleton's object. Returns its index.
    int AddBone(SceneObject& bone, int parent);
    /// Takes the bones' current local placement as the bind pose the mesh was modelled in.
    void CaptureBindPose();

    size_t BoneCount() const { return _bones.size(); }
    int ParentOf(int bone) const { return _bones[bone].parent; }
    /// The bone's scene object, or null once it has been removed.
    SceneObject* BoneObject(int bone) const { return _bones[bone].object.Get(); }
    /// Index of the bone whose object has this name, or -1.
    int FindBone(std::string_view name) const;
    const Pose& BindPose() const { return _bindPose; }

    /// Writes local positions and rotations into the bone objects.
    void ApplyPose(const Pose& pose);
    void ReadPose(Pose& pose) const;
    /// The newest change stamp among the bones (a moved, turned or re-parented bone gives a
    /// newer one); none when a bone is gone, since its skin matrix then changes unstamped.
    std::optional<uint64_t> PoseVersion() const;
    /// Skin matrix of each bone (current bone placement times inverse bind); `out` holds one per bone.
    void ComputeSkinMatrices(std::span<Mat4> out) const;

private:
    struct Bone {
        Handle<SceneObject> object;
        int parent = -1;
        Mat4 inverseBind{1};
    };
    std::vector<Bone> _bones;
    Pose _bindPose;
};

} // namespace crowdrig
