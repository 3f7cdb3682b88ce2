/*
 * Builds one environment set as a tree of scene objects. The constructor makes the named root and
 * its ground plane; Group then creates placed objects under the root or another object, and Add
 * builds on Group by giving such an object a mesh to draw.
 */
#include "content/scenes/ScenerySet.h"

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/LayerNo.h"

namespace crowdrig {

ScenerySet::ScenerySet(World& world, SceneObject& parent, std::string_view name, Color groundColor,
                       uint64_t seed)
    : _world(world), _root(world.CreateObject(std::string(name), &parent)), _random(seed) {
    SceneObject& ground = world.CreateObject("Ground", &_root);
    ground.SetLayer(LayerNo::GROUND);
    // Just below the stage's own surfaces, so the road never flickers against it.
    ground.GetTransform().SetLocalPosition({0, -0.01f, (GROUND_START + GROUND_END) * 0.5f});
    // From -60 to 340 the plane is 400 long, and the midpoint used above, z = 140, centres it on
    // that span.
    ground.AddComponent<MeshRenderer>(MeshBuilder::Plane({GROUND_WIDTH, GROUND_END - GROUND_START}),
                                      std::make_shared<Material>(groundColor));
}

SceneObject& ScenerySet::Group(std::string_view name, SceneObject* parent, Vec3 at, Vec3 scale, float yaw) {
    SceneObject& object = _world.CreateObject(std::string(name), parent != nullptr ? parent : &_root);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(at);
    // A yaw of 0 leaves the rotation the object was created with.
    if (yaw != 0) {
        transform.SetLocalEulerAngles({0, yaw, 0});
    }
    transform.SetLocalScale(scale);
    return object;
}

SceneObject& ScenerySet::Add(SceneObject& parent, std::string_view name, const std::shared_ptr<Mesh>& mesh,
                             const std::shared_ptr<Material>& material, Vec3 at, Vec3 scale, float yaw) {
    SceneObject& prop = Group(name, &parent, at, scale, yaw);
    prop.AddComponent<MeshRenderer>(mesh, material);
    return prop;
}

} // namespace crowdrig
