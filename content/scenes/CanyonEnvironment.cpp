#include "content/scenes/CanyonEnvironment.h"

#include "content/scenes/ScenerySet.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"

namespace crowdrig {

namespace {

constexpr uint64_t SCENERY_SEED = 20261225;
constexpr float CLEAR = ScenerySet::CLEAR_HALF_WIDTH;
constexpr float OUTER = ScenerySet::SCENERY_HALF_WIDTH;

/// One mesh and one material per kind of prop, shared by every copy; rock tiers are one unit
/// cylinder scaled, so every mesa draws in the same batches.
struct CanyonProps {
    std::shared_ptr<Mesh> tier = MeshBuilder::Cylinder(1, 1, 7);
    std::shared_ptr<Mesh> cliff = MeshBuilder::Box({1, 1, 1});
    // Cacti are plain cylinders with a dome: a capsule's rings cost four times the triangles.
    std::shared_ptr<Mesh> stem = MeshBuilder::Cylinder(1, 1, 6);
    std::shared_ptr<Mesh> dome = MeshBuilder::Sphere(1, 6, 3);
    std::shared_ptr<Mesh> lump = MeshBuilder::Sphere(1, 5, 4);
    std::shared_ptr<Mesh> blossom = MeshBuilder::Sphere(0.2f, 5, 3);
    std::shared_ptr<Material> rockBands[3] = {std::make_shared<Material>(Color::FromHex(0xD9824F)),
                                              std::make_shared<Material>(Color::FromHex(0xC2613F)),
                                              std::make_shared<Material>(Color::FromHex(0xEBA56C))};
    std::shared_ptr<Material> cactusGreen = std::make_shared<Material>(Color::FromHex(0x4FA35A));
    std::shared_ptr<Material> boulder = std::make_shared<Material>(Color::FromHex(0xC98B5E));
    std::shared_ptr<Material> shrub = std::make_shared<Material>(Color::FromHex(0xB8A04E));
    std::shared_ptr<Material> bloom = std::make_shared<Material>(Color::FromHex(0xFF7AA8));
};

/// A flat-topped butte of three bands, each narrower than the one below.
void AddMesa(ScenerySet& set, SceneObject& parent, const CanyonProps& props, Vec3 at, float scale,
             float yaw) {
    SceneObject& mesa = set.Group("Mesa", &parent, at, Vec3(scale), yaw);
    const struct {
        float radius, bottom, height;
    } bands[] = {{6.0f, 0, 5.0f}, {5.0f, 5.0f, 3.0f}, {4.2f, 8.0f, 2.4f}};
    for (int i = 0; i < 3; ++i) {
        const float middle = bands[i].bottom + bands[i].height * 0.5f;
        set.Add(mesa, "Band", props.tier, props.rockBands[i], {0, middle, 0},
                {bands[i].radius, bands[i].height, bands[i].radius});
    }
}

/// A saguaro: a trunk with up to two arms raised, sometimes in bloom. Only the trunk has a dome:
/// on the thin arms it would be an instance more for nothing one can see.
void AddCactus(ScenerySet& set, SceneObject& parent, const CanyonProps& props, Vec3 at, float scale,
               float yaw, int arms, bool bloom) {
    SceneObject& cactus = set.Group("Cactus", &parent, at, Vec3(scale), yaw);
    set.Add(cactus, "Trunk", props.stem, props.cactusGreen, {0, 1.5f, 0}, {0.32f, 3.0f, 0.32f});
    set.Add(cactus, "Dome", props.dome, props.cactusGreen, {0, 3.0f, 0}, Vec3(0.32f));
    for (int i = 0; i < arms; ++i) {
        const float side = i == 0 ? 1.0f : -1.0f;
        const float elbow = i == 0 ? 1.3f : 1.7f;
        // A short bar out from the trunk, the arm rising from its end.
        set.Add(cactus, "Elbow", props.cliff, props.cactusGreen, {side * 0.5f, elbow, 0},
                {0.7f, 0.34f, 0.34f});
        set.Add(cactus, "Arm", props.stem, props.cactusGreen, {side * 0.75f, elbow + 0.5f, 0},
                {0.2f, 1.0f, 0.2f});
    }
    if (bloom) {
        set.Add(cactus, "Bloom", props.blossom, props.bloom, {0, 3.3f, 0});
    }
}

/// A rock pillar close to the road: two bands of red rock and a wider cap.
void AddHoodoo(ScenerySet& set, SceneObject& parent, const CanyonProps& props, Vec3 at, float height,
               float yaw) {
    SceneObject& pillar = set.Group("Hoodoo", &parent, at, Vec3(1), yaw);
    const float lower = height * 0.6f;
    set.Add(pillar, "Base", props.tier, props.rockBands[1], {0, lower * 0.5f, 0}, {1.6f, lower, 1.6f});
    set.Add(pillar, "Upper", props.tier, props.rockBands[0], {0, lower + (height - lower) * 0.5f, 0},
            {1.2f, height - lower, 1.2f});
    set.Add(pillar, "Cap", props.tier, props.rockBands[2], {0, height + 0.3f, 0}, {1.7f, 0.6f, 1.7f});
}

} // namespace

SceneObject& BuildCanyonEnvironment(World& world, SceneObject& parent) {
    ScenerySet set(world, parent, "Canyon", Color::FromHex(0xE8B878), SCENERY_SEED);
    Random& random = set.GetRandom();
    const CanyonProps props;
    SceneObject& rocks = set.Group("Rocks");
    SceneObject& plants = set.Group("Plants");

    // Far out, the canyon's walls: tall blocks the fog melts into the sky.
    set.AlongTheRoad(11, 0, [&](float side, float z) {
        const float x = side * random.Range(OUTER + 12, OUTER + 22);
        const float height = random.Range(10.0f, 20.0f);
        const Vec3 size{random.Range(10.0f, 16.0f), height, random.Range(10.0f, 14.0f)};
        const int band = random.Range(0, 2);
        set.Add(rocks, "Cliff", props.cliff, props.rockBands[band], {x, height * 0.5f, z}, size,
                random.Range(-15.0f, 15.0f));
    });
    // Mesas stand back from the road, a few on each side.
    set.AlongTheRoad(26, 10, [&](float side, float z) {
        const float x = side * random.Range(CLEAR + 16, OUTER);
        const float dz = random.Range(-8.0f, 8.0f);
        const float scale = random.Range(0.6f, 1.3f);
        AddMesa(set, rocks, props, {x, 0, z + dz}, scale, random.Range(0.0f, 360.0f));
    });
    // Rock pillars frame the road in both views.
    set.AlongTheRoad(13, 15, [&](float side, float z) {
        const float x = side * random.Range(CLEAR + 4, CLEAR + 14);
        const float dz = random.Range(-4.0f, 4.0f);
        const float height = random.Range(3.5f, 8.0f);
        AddHoodoo(set, rocks, props, {x, 0, z + dz}, height, random.Range(0.0f, 360.0f));
    });
    // Near the road: cacti, boulders and dry shrubs.
    set.AlongTheRoad(9, 20, [&](float side, float z) {
        const float x = side * random.Range(CLEAR + 1, CLEAR + 8);
        const float dz = random.Range(-3.0f, 3.0f);
        const float scale = random.Range(0.8f, 1.3f);
        const float yaw = random.Range(0.0f, 360.0f);
        const int arms = random.Range(0, 3);
        AddCactus(set, plants, props, {x, 0, z + dz}, scale, yaw, arms, random.Range(0, 3) == 0);
        const float sx = side * random.Range(CLEAR - 2.0f, CLEAR + 2.0f);
        const float sz = z + random.Range(-3.0f, 3.0f);
        const float ss = random.Range(0.5f, 0.9f);
        set.Add(plants, "Shrub", props.lump, props.shrub, {sx, 0.2f, sz}, {ss * 1.3f, ss * 0.85f, ss});
        if (random.Range(0, 2) == 0) {
            const float bx = side * random.Range(CLEAR + 0.5f, CLEAR + 5);
            const float bz = z + random.Range(-3.0f, 3.0f);
            const float s = random.Range(0.7f, 1.6f);
            set.Add(rocks, "Boulder", props.lump, props.boulder, {bx, 0.25f, bz}, {s * 1.3f, s * 0.8f, s},
                    random.Range(0.0f, 360.0f));
        }
    });
    return set.Root();
}

} // namespace crowdrig
