/*
 * Assembles the preview's characters and guitars. Character lets HumanoidFactory build the body
 * and then, for the punk skin, hangs the crest and wrist bands on the skeleton's bone objects, so
 * they move with the bones. Guitar puts its instruments together from primitive shapes. Part is
 * the common step behind both: one placed child with a mesh and a material of its own.
 */
#include "content/shop/ShopModels.h"

#include "content/characters/HumanoidFactory.h"
#include "content/characters/HumanoidGraphs.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <memory>

namespace crowdrig {

namespace {

// The yellow, purple and pink are the values ShopIcons::CharSkinIcon uses for the faces, so a
// cell's picture matches its model; change them together.
const Color PLAYER_YELLOW = Color::FromHex(0xFFD60A);
const Color PUNK_PURPLE = Color::FromHex(0xAF52DE);
const Color MOHAWK_PINK = Color::FromHex(0xFF2D92);
const Color STUD_GREY = Color::FromHex(0x3A3A3C);

SceneObject& Part(World& world, SceneObject& parent, const char* name, const Vec3& position,
                  const Vec3& euler, std::shared_ptr<Mesh> mesh, Color color) {
    SceneObject& o = world.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalEulerAngles(euler);
    o.AddComponent<MeshRenderer>(std::move(mesh), std::make_shared<Material>(color));
    return o;
}

/// A crest of spikes over the head, front to back, tallest in the middle.
void Mohawk(World& world, SceneObject& head, float headRadius) {
    // The head is a sphere around its bone: the spikes stand on its crown.
    SceneObject& crest = world.CreateObject("Mohawk", &head);
    for (int i = 0; i < 5; ++i) {
        const float t = static_cast<float>(i) / 4.0f; // front to back
        // Runs from -0.8 at negative z to 0.8 at positive z, about 46 degrees either way.
        const float angle = (t - 0.5f) * 1.6f;        // radians over the crown
        // In head radii the five heights are 0.75, 0.95, 1.15, 0.95 and 0.75.
        const float height = headRadius * (0.75f + 0.4f * (1.0f - std::abs(t - 0.5f) * 2.0f));
        const float base = headRadius * 0.75f;
        // The centre lies 0.4 of the height above the base, so a centred box reaches 0.1 of its
        // height below it, which keeps the foot sunk in the head.
        const Vec3 at{0, std::cos(angle) * (base + height * 0.4f), std::sin(angle) * (base + height * 0.4f)};
        // Turning by the same angle, in degrees here, points the spike straight out from the
        // head's centre.
        Part(world, crest, "Spike", at, {angle * 57.2958f, 0, 0},
             MeshBuilder::BevelledBox({headRadius * 0.26f, height, headRadius * 0.32f}, headRadius * 0.05f),
             MOHAWK_PINK);
    }
}

/// Studded bands on both wrists.
void Bands(World& world, const Skeleton& skeleton, float armRadius) {
    for (const char* bone : {"ForeArm.L", "ForeArm.R"}) {
        const int index = skeleton.FindBone(bone);
        // A skeleton without this bone gets no band on that arm.
        if (index < 0 || skeleton.BoneObject(index) == nullptr) {
            continue;
        }
        Part(world, *skeleton.BoneObject(index), "Band", {0, -armRadius * 2.2f, 0}, Vec3(0),
             MeshBuilder::Cylinder(armRadius * 1.25f, armRadius * 0.9f, 10), STUD_GREY);
    }
}

} // namespace

SceneObject& ShopModels::Character(World& world, CharSkin skin, SceneObject& parent) {
    HumanoidOptions options;
    options.proportions = HumanoidProportions::Player();
    // The graph is made from the proportions, so these must be set first.
    options.graph = HumanoidGraphs::Player(options.proportions);
    switch (skin) {
    case CharSkin::Default:
        options.name = "Default";
        options.look.body = PLAYER_YELLOW;
        options.look.face = FaceStyle::Happy;
        return HumanoidFactory::Build(world, options, &parent);
    // Leaves the switch for the dressing below, which needs the built model's skeleton.
    case CharSkin::PunkGuy:
        break;
    }
    options.name = "PunkGuy";
    options.look.body = PUNK_PURPLE;
    options.look.face = FaceStyle::Angry;
    SceneObject& model = HumanoidFactory::Build(world, options, &parent);
    if (const Skeleton* skeleton = model.GetComponent<Skeleton>()) {
        const int head = skeleton->FindBone("Head");
        if (head >= 0 && skeleton->BoneObject(head) != nullptr) {
            Mohawk(world, *skeleton->BoneObject(head), options.proportions.headRadius);
        }
        Bands(world, *skeleton, options.proportions.armRadius);
    }
    return model;
}

SceneObject& ShopModels::Guitar(World& world, int index, SceneObject& parent) {
    SceneObject& guitar = world.CreateObject(index == 0 ? "Default" : "PunkGuy", &parent);
    // Stood on its lower end, leaning a little, strings toward the camera.
    guitar.GetTransform().SetLocalEulerAngles({0, 0, -12});
    const Color neck = Color::FromHex(0x6B4226);
    const Color head = Color::FromHex(0x3A3A3C);
    if (index == 0) {
        const Color body = Color::FromHex(0xFF9F0A);
        // The quarter turn about x points the cylinder's flat side at +z. The body is 0.12 thick,
        // so its front is at 0.06, where the 0.01-thick hole centred at 0.065 begins.
        Part(world, guitar, "Lower", {0, 0.28f, 0}, {90, 0, 0}, MeshBuilder::Cylinder(0.26f, 0.12f, 18),
             body);
        Part(world, guitar, "Upper", {0, 0.6f, 0}, {90, 0, 0}, MeshBuilder::Cylinder(0.2f, 0.12f, 18), body);
        Part(world, guitar, "Hole", {0, 0.5f, 0.065f}, {90, 0, 0}, MeshBuilder::Cylinder(0.07f, 0.01f, 14),
             Color::FromHex(0x1C1C1E));
    } else {
        const Color body = Color::FromHex(0xAF52DE);
        // Opposite tilts bring the wings' upper ends together at the heart and spread the lower
        // ends.
        Part(world, guitar, "WingLeft", {-0.13f, 0.33f, 0}, {0, 0, -28},
             MeshBuilder::BevelledBox({0.14f, 0.62f, 0.1f}, 0.02f), body);
        Part(world, guitar, "WingRight", {0.13f, 0.33f, 0}, {0, 0, 28},
             MeshBuilder::BevelledBox({0.14f, 0.62f, 0.1f}, 0.02f), body);
        Part(world, guitar, "Heart", {0, 0.56f, 0}, Vec3(0),
             MeshBuilder::BevelledBox({0.2f, 0.2f, 0.11f}, 0.03f), MOHAWK_PINK);
    }
    // Spans 0.68 to 1.28 in height; the head starts at 1.255, so the two overlap without a seam.
    Part(world, guitar, "Neck", {0, 0.98f, 0.03f}, Vec3(0), MeshBuilder::Box({0.07f, 0.6f, 0.04f}), neck);
    Part(world, guitar, "Head", {0, 1.33f, 0.03f}, Vec3(0),
         MeshBuilder::BevelledBox({0.11f, 0.15f, 0.05f}, 0.015f), head);
    Part(world, guitar, "Bridge", {0, 0.4f, 0.07f}, Vec3(0), MeshBuilder::Box({0.14f, 0.03f, 0.02f}), head);
    return guitar;
}

} // namespace crowdrig
