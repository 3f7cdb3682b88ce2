#pragma once
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

#include <cstdint>
#include <vector>

namespace crowdrig {

class Mesh;

/// One instance of a batch: where it is, how its colour is tinted and, for a skinned mesh,
/// where its bone matrices start in the frame's bone texels.
struct InstanceData {
    Mat4 model{1};
    Color tint = COLOR_WHITE;
    float firstBoneTexel = 0;
};

/// Texels per bone matrix: its top three rows (the last is always 0, 0, 0, 1).
inline constexpr int TEXELS_PER_BONE = 3;

/// Every instance of one mesh with one material: one draw call.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    RenderState state;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

/// What one camera sees, ready for a backend: batches in draw order.
struct SceneFrame {
    Mat4 view{1};
    Mat4 projection{1};
    Vec3 cameraPosition{0};
    CameraClear clear = CameraClear::Sky;
    Color background = COLOR_BLACK;
    RenderSettings settings;
    TextureId target; // none: the screen
    Vec2 viewportSize{0};
    /// Whether the backend draws skinned meshes from `boneTexels` (the null backend does not, so
    /// nothing is gathered for it).
    bool gatherBones = true;
    std::vector<InstanceData> instances;
    std::vector<DrawBatch> batches;
    /// Rows of every skinned instance's bone matrices, TEXELS_PER_BONE per bone.
    std::vector<Vec4> boneTexels;
    /// Instances left out because they lie wholly outside the view volume.
    uint32_t culled = 0;

    void Clear() {
        instances.clear();
        batches.clear();
        boneTexels.clear();
        culled = 0;
    }
};

} // namespace crowdrig
