#pragma once
#include "engine/core/Handle.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace crowdrig {

class World;
class EnemyCore;
class CrowdPlayerCore;
class RenderSystem;

/// What the battle benchmark's scene is made of.
struct BattleBenchSettings {
    int members = 1000;          ///< crowd members; the enemies are a fifth of them
    int bigPerHundred = 10;      ///< big fighters among each hundred members
    bool withEnemies = true;     ///< false: the crowd alone, laid out as with its enemies
    bool standInEnemies = false; ///< enemies without model, animation or ragdoll
    float closeSeconds = 0.25f;  ///< how long the two blocks fight before it counts as steady
};

/// The battle at the design point, headless and drawn to the null backend: crowd members from
/// the real templates in a block facing +z, the battle content's crowd enemies in a block just
/// ahead facing -z, on a floor as in a battle area, at the same density for every size, so the
/// front lines meet at once. The benchmarks and `crowdrig --bench-battle` run this same scene.
class BattleBenchScene final {
public:
    /// Loads the settings from `assets` (an empty error when they load) and builds the scene,
    /// then lets it fight for `closeSeconds`.
    static std::unique_ptr<BattleBenchScene> Build(const std::filesystem::path& assets,
                                                   const BattleBenchSettings& settings, std::string& error);
    ~BattleBenchScene();
    BattleBenchScene(const BattleBenchScene&) = delete;
    BattleBenchScene& operator=(const BattleBenchScene&) = delete;

    World& GetWorld() { return *_world; }
    RenderSystem& Render() { return *_render; }
    int Members() const { return static_cast<int>(_members.size()); }
    int Enemies() const { return static_cast<int>(_enemies.size()); }
    int LivingMembers() const;
    int LivingEnemies() const;

private:
    BattleBenchScene();
    void Populate(const BattleBenchSettings& settings);

    struct Parts;
    std::unique_ptr<World> _world;
    std::unique_ptr<Parts> _parts; // the game binding, which must go before the world
    RenderSystem* _render = nullptr;
    std::vector<Handle<EnemyCore>> _enemies;
    std::vector<Handle<CrowdPlayerCore>> _members;
};

} // namespace crowdrig
