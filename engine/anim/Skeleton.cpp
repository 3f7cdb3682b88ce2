/*
 * Keeps a flat list of bones in which a parent precedes its children, so one forward pass can
 * chain local placements into placements in the skeleton's space. The bind capture stores the
 * inverse of each such placement, and skinning later multiplies the current placement by it. Bones
 * are therefore added first, captured next and skinned after that. Bone objects are held by
 * handle, so each pass checks whether an object still exists and keeps the index of a removed one.
 */
#include "engine/anim/Skeleton.h"

#include "engine/core/SceneObject.h"
#include "engine/math/AffineProduct.h"

#include <algorithm>
#include <cassert>

namespace crowdrig {
namespace {

// Stands in for the local placement of a removed bone, so its children are placed as if they hung
// directly on its parent.
const Mat4 IDENTITY(1);

} // namespace

int Skeleton::AddBone(SceneObject& bone, int parent) {
    assert(parent < static_cast<int>(_bones.size()) && "a bone's parent must be added before it");
    _bones.push_back({Handle<SceneObject>(bone), parent, Mat4(1)});
    return static_cast<int>(_bones.size()) - 1;
}

void Skeleton::CaptureBindPose() {
    ReadPose(_bindPose);
    std::vector<Mat4> model(_bones.size(), Mat4(1));
    for (size_t i = 0; i < _bones.size(); ++i) {
        SceneObject* object = _bones[i].object.Get();
        const Mat4& local = object != nullptr ? object->GetTransform().LocalMatrix() : IDENTITY;
        // Reads the parent's finished matrix from the same array, which works only because a
        // parent's index is lower than its child's.
        model[i] = _bones[i].parent < 0 ? local : AffineProduct(model[_bones[i].parent], local);
        // The inverse of a placement is a placement: its bottom row is made exact, so skinning
        // can take the placement product.
        Mat4 inverse = glm::inverse(model[i]);
        inverse[0][3] = 0;
        inverse[1][3] = 0;
        inverse[2][3] = 0;
        inverse[3][3] = 1;
        _bones[i].inverseBind = inverse;
    }
}

int Skeleton::FindBone(std::string_view name) const {
    for (size_t i = 0; i < _bones.size(); ++i) {
        const SceneObject* object = _bones[i].object.Get();
        if (object != nullptr && object->Name() == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Skeleton::ApplyPose(const Pose& pose) {
    // A pose and a skeleton of different sizes are matched by index over the shorter of the two;
    // the remaining bones keep their placement.
    const size_t count = std::min(pose.Size(), _bones.size());
    for (size_t i = 0; i < count; ++i) {
        if (SceneObject* object = _bones[i].object.Get()) {
            object->GetTransform().SetLocalPositionAndRotation(pose.positions[i], pose.rotations[i]);
        }
    }
}

void Skeleton::ReadPose(Pose& pose) const {
    // The entry of a removed bone is not written below and stays as Resize left it.
    pose.Resize(_bones.size());
    for (size_t i = 0; i < _bones.size(); ++i) {
        if (const SceneObject* object = _bones[i].object.Get()) {
            pose.positions[i] = object->GetTransform().LocalPosition();
            pose.rotations[i] = object->GetTransform().LocalRotation();
        }
    }
}

std::optional<uint64_t> Skeleton::PoseVersion() const {
    // A skeleton without bones reports 0, which is still a version, unlike the empty result for a
    // removed bone.
    uint64_t version = 0;
    for (const Bone& bone : _bones) {
        const SceneObject* object = bone.object.Get();
        if (object == nullptr) {
            return std::nullopt;
        }
        version = std::max(version, object->GetTransform().Version());
    }
    return version;
}

void Skeleton::ComputeSkinMatrices(std::span<Mat4> out) const {
    assert(out.size() >= _bones.size());
    // Parents come first, so each bone's model matrix is ready when its children need it; the
    // skin matrices are built in place from those.
    for (size_t i = 0; i < _bones.size(); ++i) {
        const SceneObject* object = _bones[i].object.Get();
        const Mat4& local = object != nullptr ? object->GetTransform().LocalMatrix() : IDENTITY;
        out[i] = _bones[i].parent < 0 ? local : AffineProduct(out[_bones[i].parent], local);
    }
    // Needs its own pass: applying the inverse bind in the loop above would give children a skin
    // matrix in place of their parent's placement. For a bone bound at x = 2 and now at x = 5, the
    // product shifts its vertices by 3.
    for (size_t i = 0; i < _bones.size(); ++i) {
        out[i] = AffineProduct(out[i], _bones[i].inverseBind);
    }
}

} // namespace crowdrig
