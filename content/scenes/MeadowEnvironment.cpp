/*
 * Scatters trees, bushes, flowers and a few rocks along both sides of the road. A ScenerySet
 * supplies the seeded random generator, the groups and the walk along the road, and a callback
 * places one cluster of props at each stop. Every position, size and colour choice comes from that
 * one generator, so the sequence of draws is what keeps the meadow the same from run to run.
 */
#include "content/scenes/MeadowEnvironment.h"

#include "content/scenes/ScenerySet.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"

namespace crowdrig {

namespace {

// Changing this lays out the whole meadow anew. So does adding, removing or reordering a draw,
// since each later draw then gets a different number.
constexpr uint64_t SCENERY_SEED = 20240607;
constexpr float CLEAR = ScenerySet::CLEAR_HALF_WIDTH;

/// One mesh and one material per kind of prop, shared by every copy.
struct MeadowProps {
    std::shared_ptr<Mesh> trunk = MeshBuilder::Cylinder(0.35f, 1.6f, 6);
    std::shared_ptr<Mesh> crown = MeshBuilder::Sphere(1.5f, 7, 5);
    std::shared_ptr<Mesh> crownSmall = MeshBuilder::Sphere(1.0f, 6, 4);
    std::shared_ptr<Mesh> rock = MeshBuilder::Sphere(0.9f, 5, 4);
    std::shared_ptr<Mesh> blossom = MeshBuilder::Sphere(0.22f, 5, 3);
    std::shared_ptr<Material> bark = std::make_shared<Material>(Color::FromHex(0x8B5E3C));
    std::shared_ptr<Material> leaves = std::make_shared<Material>(Color::FromHex(0x4CAF50));
    std::shared_ptr<Material> leavesLight = std::make_shared<Material>(Color::FromHex(0x7BC96F));
    std::shared_ptr<Material> stone = std::make_shared<Material>(Color::FromHex(0xB8B8B0));
    std::shared_ptr<Material> blossoms[3] = {std::make_shared<Material>(Color::FromHex(0xFFD60A)),
                                             std::make_shared<Material>(Color::FromHex(0xFFFFFF)),
                                             std::make_shared<Material>(Color::FromHex(0xFF7AA8))};
};

// The parts overlap so that no gap shows: the trunk is 1.6 high and centred at 0.8, so it stands
// on the ground, and the crown of radius 1.5 at 2.6 reaches down to 1.1, half a unit below the
// trunk's top. `light` swaps the two greens, so crown and top differ either way.
void AddTree(ScenerySet& set, SceneObject& parent, const MeadowProps& props, Vec3 at, float scale,
             bool light) {
    SceneObject& tree = set.Group("Tree", &parent, at, Vec3(scale));
    set.Add(tree, "Trunk", props.trunk, props.bark, {0, 0.8f, 0});
    set.Add(tree, "Crown", props.crown, light ? props.leavesLight : props.leaves, {0, 2.6f, 0});
    set.Add(tree, "CrownTop", props.crownSmall, light ? props.leaves : props.leavesLight, {0.2f, 3.7f, 0.1f});
}

/// A little patch of three blossoms of one colour.
void AddFlowers(ScenerySet& set, SceneObject& parent, const MeadowProps& props, Vec3 at, int colour) {
    // `colour` indexes the three blossom materials unchecked, so it must be 0, 1 or 2.
    SceneObject& patch = set.Group("Flowers", &parent, at);
    for (const Vec3& offset : {Vec3{0, 0.15f, 0}, Vec3{0.5f, 0.15f, 0.3f}, Vec3{-0.3f, 0.15f, 0.5f}}) {
        set.Add(patch, "Blossom", props.blossom, props.blossoms[colour], offset);
    }
}

} // namespace

SceneObject& BuildMeadowEnvironment(World& world, SceneObject& parent) {
    ScenerySet set(world, parent, "Meadow", Color::FromHex(0x9BDB6F), SCENERY_SEED);
    Random& random = set.GetRandom();
    const MeadowProps props;
    SceneObject& trees = set.Group("Trees");
    SceneObject& rocks = set.Group("Rocks");
    // Each draw in its own statement: the order of a call's arguments is the compiler's choice.
    set.AlongTheRoad(7, 20, [&](float side, float z) {
        const float x = side * random.Range(CLEAR + 2, ScenerySet::SCENERY_HALF_WIDTH);
        const float dz = random.Range(-3.0f, 3.0f);
        const float scale = random.Range(0.8f, 1.4f);
        // The draw can stand inside the call because it is the only one among the arguments.
        AddTree(set, trees, props, {x, 0, z + dz}, scale, random.Range(0, 2) == 0);
        // Bushes line the road closely; trees stand back.
        const float bx = side * random.Range(CLEAR - 2.0f, CLEAR + 1.5f);
        const float bz = z + random.Range(-3.0f, 3.0f);
        const float bs = random.Range(0.6f, 1.0f);
        // Flattened and sunk a little into the ground: at bs = 1 the unit sphere is 0.8 high each
        // way from 0.3, so it spans -0.5 to 1.1.
        set.Add(trees, "Bush", props.crownSmall, props.leaves, {bx, 0.3f, bz}, {bs * 1.3f, bs * 0.8f, bs});
        const float fx = side * random.Range(CLEAR - 2.5f, CLEAR + 12);
        const float fz = z + random.Range(-3.0f, 3.0f);
        AddFlowers(set, trees, props, {fx, 0, fz}, random.Range(0, 3));
        // Stops with a rock use more draws than those without. The layout still repeats, because
        // this choice comes from the same seeded sequence.
        if (random.Range(0, 3) == 0) {
            const float rx = side * random.Range(CLEAR + 0.5f, CLEAR + 6);
            const float s = random.Range(0.6f, 1.3f);
            const float rz = z + random.Range(-3.0f, 3.0f);
            // Sunk like the bushes: at s = 1.3 the half height is 0.9 * 0.91, about 0.82, so the
            // rock reaches from about -0.62 to 1.02.
            set.Add(rocks, "Rock", props.rock, props.stone, {rx, 0.2f, rz}, {s * 1.3f, s * 0.7f, s},
                    random.Range(0.0f, 360.0f));
        }
    });
    return set.Root();
}

} // namespace crowdrig
