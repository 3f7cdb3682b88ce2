#include "content/scenes/EnvironmentBuilder.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/LayerNo.h"

namespace crowdrig {

namespace {

constexpr float GROUND_WIDTH = 160;
constexpr float GROUND_START = -60;
constexpr float GROUND_END = 340;
constexpr float CLEAR_HALF_WIDTH = 9; // road and edges stay free of scenery
constexpr float SCENERY_HALF_WIDTH = 45;
constexpr uint64_t SCENERY_SEED = 20240607;

struct Props {
    std::shared_ptr<Mesh> trunk = MeshBuilder::Cylinder(0.35f, 1.6f, 6);
    std::shared_ptr<Mesh> crown = MeshBuilder::Sphere(1.5f, 7, 5);
    std::shared_ptr<Mesh> crownSmall = MeshBuilder::Sphere(1.0f, 6, 4);
    std::shared_ptr<Mesh> rock = MeshBuilder::Sphere(0.9f, 5, 4);
    std::shared_ptr<Material> bark = std::make_shared<Material>(Color::FromHex(0x8B5E3C));
    std::shared_ptr<Material> leaves = std::make_shared<Material>(Color::FromHex(0x4CAF50));
    std::shared_ptr<Material> leavesLight = std::make_shared<Material>(Color::FromHex(0x7BC96F));
    std::shared_ptr<Material> stone = std::make_shared<Material>(Color::FromHex(0xB8B8B0));
    std::shared_ptr<Mesh> blossom = MeshBuilder::Sphere(0.22f, 5, 3);
    std::shared_ptr<Material> blossoms[3] = {std::make_shared<Material>(Color::FromHex(0xFFD60A)),
                                             std::make_shared<Material>(Color::FromHex(0xFFFFFF)),
                                             std::make_shared<Material>(Color::FromHex(0xFF7AA8))};
};

void AddTree(World& world, SceneObject& parent, const Props& props, const Vec3& at, float scale, bool light) {
    SceneObject& tree = world.CreateObject("Tree", &parent);
    tree.GetTransform().SetLocalPosition(at);
    tree.GetTransform().SetLocalScale(Vec3(scale));
    SceneObject& trunk = world.CreateObject("Trunk", &tree);
    trunk.GetTransform().SetLocalPosition({0, 0.8f, 0});
    trunk.AddComponent<MeshRenderer>(props.trunk, props.bark);
    SceneObject& crown = world.CreateObject("Crown", &tree);
    crown.GetTransform().SetLocalPosition({0, 2.6f, 0});
    crown.AddComponent<MeshRenderer>(props.crown, light ? props.leavesLight : props.leaves);
    SceneObject& top = world.CreateObject("CrownTop", &tree);
    top.GetTransform().SetLocalPosition({0.2f, 3.7f, 0.1f});
    top.AddComponent<MeshRenderer>(props.crownSmall, light ? props.leaves : props.leavesLight);
}

/// A little patch of three blossoms of one colour.
void AddFlowers(World& world, SceneObject& parent, const Props& props, const Vec3& at, int colour) {
    SceneObject& patch = world.CreateObject("Flowers", &parent);
    patch.GetTransform().SetLocalPosition(at);
    const Vec3 offsets[] = {{0, 0.15f, 0}, {0.5f, 0.15f, 0.3f}, {-0.3f, 0.15f, 0.5f}};
    for (const Vec3& offset : offsets) {
        SceneObject& blossom = world.CreateObject("Blossom", &patch);
        blossom.GetTransform().SetLocalPosition(offset);
        blossom.AddComponent<MeshRenderer>(props.blossom, props.blossoms[colour]);
    }
}

void AddBush(World& world, SceneObject& parent, const Props& props, const Vec3& at, float scale) {
    SceneObject& bush = world.CreateObject("Bush", &parent);
    bush.GetTransform().SetLocalPosition(at);
    bush.GetTransform().SetLocalScale({scale * 1.3f, scale * 0.8f, scale});
    bush.AddComponent<MeshRenderer>(props.crownSmall, props.leaves);
}

void AddRock(World& world, SceneObject& parent, const Props& props, const Vec3& at, const Vec3& scale,
             float yaw) {
    SceneObject& rock = world.CreateObject("Rock", &parent);
    rock.GetTransform().SetLocalPosition(at);
    rock.GetTransform().SetLocalEulerAngles({0, yaw, 0});
    rock.GetTransform().SetLocalScale(scale);
    rock.AddComponent<MeshRenderer>(props.rock, props.stone);
}

} // namespace

SceneObject& BuildMeadowEnvironment(World& world, SceneObject& parent) {
    SceneObject& set = world.CreateObject("Meadow", &parent);
    SceneObject& ground = world.CreateObject("Ground", &set);
    ground.SetLayer(LayerNo::GROUND);
    ground.GetTransform().SetLocalPosition({0, -0.01f, (GROUND_START + GROUND_END) * 0.5f});
    ground.AddComponent<MeshRenderer>(MeshBuilder::Plane({GROUND_WIDTH, GROUND_END - GROUND_START}),
                                      std::make_shared<Material>(Color::FromHex(0x9BDB6F)));

    // A fixed seed of its own: the scenery does not shift with the level's random draws.
    Random random(SCENERY_SEED);
    const Props props;
    SceneObject& trees = world.CreateObject("Trees", &set);
    SceneObject& rocks = world.CreateObject("Rocks", &set);
    for (float z = GROUND_START + 20; z < GROUND_END - 20; z += 7) {
        for (const float side : {-1.0f, 1.0f}) {
            const float x = side * random.Range(CLEAR_HALF_WIDTH + 2, SCENERY_HALF_WIDTH);
            const float dz = random.Range(-3.0f, 3.0f);
            AddTree(world, trees, props, {x, 0, z + dz}, random.Range(0.8f, 1.4f), random.Range(0, 2) == 0);
            // Bushes line the road closely; trees stand back.
            const float bx = side * random.Range(CLEAR_HALF_WIDTH - 2.0f, CLEAR_HALF_WIDTH + 1.5f);
            AddBush(world, trees, props, {bx, 0.3f, z + random.Range(-3.0f, 3.0f)}, random.Range(0.6f, 1.0f));
            const float fx = side * random.Range(CLEAR_HALF_WIDTH - 2.5f, CLEAR_HALF_WIDTH + 12);
            AddFlowers(world, trees, props, {fx, 0, z + random.Range(-3.0f, 3.0f)}, random.Range(0, 3));
            if (random.Range(0, 3) == 0) {
                const float rx = side * random.Range(CLEAR_HALF_WIDTH + 0.5f, CLEAR_HALF_WIDTH + 6);
                const float s = random.Range(0.6f, 1.3f);
                AddRock(world, rocks, props, {rx, 0.2f, z + random.Range(-3.0f, 3.0f)},
                        {s * 1.3f, s * 0.7f, s}, random.Range(0.0f, 360.0f));
            }
        }
    }
    return set;
}

} // namespace crowdrig
