#pragma once
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <memory>
#include <string_view>

namespace crowdrig {

class Material;
class Mesh;
class SceneObject;
class World;

/// One environment set being built: a named root with a wide ground plane, and props placed
/// along both sides of the road from a random source of the set's own, so the scenery is the
/// same every time and does not shift with the level's draws. Callers share one mesh and one
/// material among all copies of a prop, so each kind draws as one instanced batch.
class ScenerySet final {
public:
    /// The road and its edges stay free of scenery within this distance of the centre line.
    static constexpr float CLEAR_HALF_WIDTH = 9;
    /// How far out to the sides props are scattered.
    static constexpr float SCENERY_HALF_WIDTH = 45;

    ScenerySet(World& world, SceneObject& parent, std::string_view name, Color groundColor, uint64_t seed);

    SceneObject& Root() const { return _root; }
    Random& GetRandom() { return _random; }
    /// An empty object under `parent` (the set's root when none) that groups or carries props.
    SceneObject& Group(std::string_view name, SceneObject* parent = nullptr, Vec3 at = {},
                       Vec3 scale = Vec3(1), float yaw = 0);
    /// One drawn prop under `parent`.
    SceneObject& Add(SceneObject& parent, std::string_view name, const std::shared_ptr<Mesh>& mesh,
                     const std::shared_ptr<Material>& material, Vec3 at, Vec3 scale = Vec3(1), float yaw = 0);

    /// Calls `place(side, z)` every `step` along the ground, for side -1 (left) then +1 (right),
    /// keeping clear of both ends by `margin`.
    template <class Place> void AlongTheRoad(float step, float margin, Place&& place) {
        for (float z = GROUND_START + margin; z < GROUND_END - margin; z += step) {
            for (const float side : {-1.0f, 1.0f}) {
                place(side, z);
            }
        }
    }

private:
    static constexpr float GROUND_WIDTH = 160;
    static constexpr float GROUND_START = -60;
    static constexpr float GROUND_END = 340;

    World& _world;
    SceneObject& _root;
    Random _random;
};

} // namespace crowdrig
