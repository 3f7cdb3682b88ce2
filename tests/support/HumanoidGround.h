#pragma once
#include "content/characters/SkinnedMeshBuilder.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <memory>

namespace crowdrig::test {

/// A 12 m square of grass for humanoids to stand on in a picture; it draws only, nothing collides.
inline SceneObject& AddHumanoidGround(World& world) {
    SceneObject& ground = world.CreateObject("Ground");
    SkinnedMeshBuilder shape;
    shape.AddBox({0, -0.05f, 0}, {6, 0.05f, 6}, QUAT_IDENTITY, COLOR_WHITE,
                 [](const Vec3&) { return SkinBinding{}; });
    auto mesh = std::make_shared<Mesh>("Ground");
    shape.CopyTo(*mesh);
    ground.AddComponent<MeshRenderer>(mesh, std::make_shared<Material>(Color::FromHex(0x9BDB6F)));
    return ground;
}

} // namespace crowdrig::test
