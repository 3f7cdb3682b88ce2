/*
 * Generates the humanoid's geometry from the primitives of SkinnedMeshBuilder: a skinned figure, a
 * separate face or a crown. The figure takes its joints from HumanoidRig, the same layout the
 * bones are built from, so mesh and skeleton agree in the bind pose. Baked and separate faces go
 * through the same AddFace, which differs only in the centre and bone it is given. Each mesh has
 * its corners shared after the last shape and before its data is taken.
 */
#include "content/characters/HumanoidMesh.h"

#include "content/characters/HumanoidRig.h"
#include "content/characters/SkinnedMeshBuilder.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace crowdrig {

namespace {

constexpr Color SKIN = COLOR_WHITE;
constexpr Color FEATURE = {0.08f, 0.08f, 0.1f, 1};
constexpr Color MOUTH = {0.45f, 0.1f, 0.12f, 1};
constexpr Color GOLD = Color::FromHex(0xFFC933);
constexpr Color GOLD_DARK = Color::FromHex(0xE0A800);
constexpr Color GEM = Color::FromHex(0xF24B4B);

SkinnedMeshBuilder::Binder Rigid(HumanoidBone bone) {
    return [b = static_cast<int>(bone)](const Vec3&) { return SkinBinding::Rigid(b); };
}

} // namespace

std::shared_ptr<SkinnedMeshData> HumanoidMesh::Build(const HumanoidProportions& p, FaceStyle face) {
    const HumanoidRig rig(p);
    SkinnedMeshBuilder builder;
    const int sides = p.bodySides;

    // Body: the lower half follows the hips, the upper half the spine, blended across the waist.
    const float waist = rig.ModelPosition(HumanoidBone::Spine).y;
    const float blend = p.bodyRadius * 0.5f;
    // t rises from 0 at waist - blend to 1 at waist + blend. With bodyRadius 0.17 blend is 0.085,
    // so a point 0.034 above the waist gets (0.034 + 0.085) / 0.17 = 0.7: 0.3 from the hips and
    // 0.7 from the spine.
    auto bodyBinding = [waist, blend](const Vec3& at) {
        const float t = std::clamp((at.y - (waist - blend)) / (2 * blend), 0.0f, 1.0f);
        // Near either end the point goes wholly to one bone, in the first weight slot, which
        // AddTriangle tests. Bones 0 and 1 are written as plain numbers here and must remain the
        // hips and the spine.
        if (t <= 0.001f || t >= 0.999f) {
            return SkinBinding::Rigid(t < 0.5f ? 0 : 1);
        }
        return SkinBinding{{0, 1, 0, 0}, {1 - t, t, 0, 0}};
    };
    const float bottom = p.legLength - p.bodyRadius * 0.15f;
    const float top = p.legLength + p.bodyHeight;
    // AddCapsule reaches one radius past each end, so both ends are pulled in to make the body
    // span bottom to top. That needs bodyHeight above 1.85 radii, or the ends would cross.
    builder.AddCapsule({0, bottom + p.bodyRadius, 0}, {0, top - p.bodyRadius, 0}, p.bodyRadius, sides, 2,
                       SKIN, bodyBinding);

    // Head.
    const Vec3 head = rig.ModelPosition(HumanoidBone::Head);
    builder.AddSphere(head, Vec3(p.headRadius), sides, 5, SKIN, Rigid(HumanoidBone::Head));
    AddFace(builder, head, p.headRadius, face, static_cast<int>(HumanoidBone::Head));

    // Limbs: each bone a short capsule from its joint to the next; hands and feet are the tips.
    const int limbSides = 5;
    auto limb = [&](HumanoidBone upper, HumanoidBone lower, float length, float radius) {
        const Vec3 a = rig.ModelPosition(upper);
        const Vec3 b = rig.ModelPosition(lower);
        // Stops a radius short because the cap adds it back. For an arm of 0.34 and radius 0.055
        // the segment is 0.115 long, and the 0.0605 cap brings the tip to 0.1755, just past half
        // the arm.
        const Vec3 end = b + glm::normalize(b - a) * (length * 0.5f - radius);
        builder.AddCapsule(a, b, radius, limbSides, 1, SKIN, Rigid(upper));
        // Both capsules have a cap around joint b, and this overlap covers the bend although each
        // is bound rigidly.
        builder.AddCapsule(b, end, radius * 1.1f, limbSides, 1, SKIN, Rigid(lower));
    };
    limb(HumanoidBone::UpperArmL, HumanoidBone::ForeArmL, p.armLength, p.armRadius);
    limb(HumanoidBone::UpperArmR, HumanoidBone::ForeArmR, p.armLength, p.armRadius);
    limb(HumanoidBone::ThighL, HumanoidBone::ShinL, p.legLength, p.legRadius);
    limb(HumanoidBone::ThighR, HumanoidBone::ShinR, p.legLength, p.legRadius);

    builder.ShareCorners();
    // Moves the data out, so the builder is spent after this.
    return std::make_shared<SkinnedMeshData>(std::move(builder.Data()));
}

void HumanoidMesh::AddFace(SkinnedMeshBuilder& builder, const Vec3& c, float r, FaceStyle face,
                           int headBone) {
    if (face == FaceStyle::None) {
        return;
    }
    auto bind = [headBone](const Vec3&) { return SkinBinding::Rigid(headBone); };
    // Features sit on the front of the head (+z), slightly proud of the facets.
    auto onFront = [&](float x, float y) {
        // x and y are fractions of the head's radius, and z puts the point on the unit sphere: the
        // eye at 0.36, 0.12 gets about 0.925. The max keeps the root real for points outside the
        // circle.
        const float z = std::sqrt(std::max(0.0f, 1 - x * x - y * y));
        return c + Vec3(x, y, z) * (r * 0.98f);
    };
    const float eyeSize = face == FaceStyle::Surprised ? 0.2f : 0.14f;
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 eye = onFront(side * 0.36f, 0.12f);
        builder.AddSphere(eye, Vec3(r * eyeSize * 0.8f, r * eyeSize * 1.1f, r * 0.1f), 4, 2, FEATURE, bind);
        if (face == FaceStyle::Angry) {
            // Brows slanting down toward the nose.
            const Vec3 brow = onFront(side * 0.34f, 0.4f);
            // The angle takes the sign of side, so the two brows mirror each other.
            builder.AddBox(brow, Vec3(r * 0.2f, r * 0.05f, r * 0.06f),
                           glm::angleAxis(side * 0.45f, VEC3_FORWARD), FEATURE, bind);
        }
    }
    switch (face) {
    case FaceStyle::Happy:
        // A smile from three short bars on an upward curve.
        for (int i = -1; i <= 1; ++i) {
            // i * i lifts both outer bars equally: they sit at -0.22 and the middle one at -0.3.
            const Vec3 at = onFront(0.16f * static_cast<float>(i), -0.3f + 0.08f * static_cast<float>(i * i));
            builder.AddBox(at, Vec3(r * 0.09f, r * 0.04f, r * 0.05f),
                           glm::angleAxis(0.6f * static_cast<float>(i), VEC3_FORWARD), MOUTH, bind);
        }
        break;
    case FaceStyle::Angry:
        builder.AddBox(onFront(0, -0.3f), Vec3(r * 0.2f, r * 0.04f, r * 0.05f), QUAT_IDENTITY, MOUTH, bind);
        break;
    case FaceStyle::Surprised:
        builder.AddSphere(onFront(0, -0.32f), Vec3(r * 0.11f, r * 0.14f, r * 0.08f), 5, 2, MOUTH, bind);
        break;
    // Neutral ends up here and has eyes but no mouth.
    default:
        break;
    }
}

std::shared_ptr<Mesh> HumanoidMesh::BuildFace(const HumanoidProportions& p, FaceStyle face) {
    SkinnedMeshBuilder builder;
    // The head joint is the head's centre, so the origin is right for an object under that bone.
    // Bone 0 is arbitrary, as CopyTo drops the bindings.
    AddFace(builder, Vec3(0), p.headRadius, face, 0);
    builder.ShareCorners();
    auto mesh = std::make_shared<Mesh>("Face");
    builder.CopyTo(*mesh);
    return mesh;
}

std::shared_ptr<Mesh> HumanoidMesh::BuildCrown(float r) {
    SkinnedMeshBuilder builder;
    auto bind = [](const Vec3&) { return SkinBinding::Rigid(0); };
    const float base = r * 0.75f;
    // At the band's base, 0.75 r up, the head's sphere is about 0.66 r wide from the axis, so a
    // ring of 0.72 r encloses it.
    const float ring = r * 0.72f;
    const float bandHeight = r * 0.3f;
    // Two profile points at offset 0 make a flat underside; the last point turns the top inward.
    builder.AddLathe({0, base, 0}, {0, base + bandHeight, 0},
                     {{0, 0}, {0, ring}, {bandHeight, ring}, {bandHeight, ring * 0.2f}}, 10, GOLD_DARK, bind);
    constexpr int SPIKES = 5;
    for (int i = 0; i < SPIKES; ++i) {
        const float a = 2 * PI * static_cast<float>(i) / SPIKES;
        // Spike 0 has angle 0 and so faces +z, the front, which is where the gem belongs. The foot
        // is sunk into the band so that no gap shows.
        const Vec3 foot = {std::sin(a) * ring * 0.85f, base + bandHeight * 0.9f, std::cos(a) * ring * 0.85f};
        builder.AddLathe(foot, foot + Vec3(0, r * 0.45f, 0), {{0, r * 0.2f}, {r * 0.45f, 0}}, 4, GOLD, bind);
        if (i == 0) {
            builder.AddSphere(foot + Vec3(0, -bandHeight * 0.4f, r * 0.05f), Vec3(r * 0.09f), 4, 2, GEM,
                              bind);
        }
    }
    builder.ShareCorners();
    auto mesh = std::make_shared<Mesh>("Crown");
    builder.CopyTo(*mesh);
    return mesh;
}

} // namespace crowdrig
