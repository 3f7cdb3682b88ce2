#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace crowdrig {

class World;

/// Template names registered by RegisterBattleTemplates.
inline constexpr const char* CROWD_ENEMY_TEMPLATE = "CrowdEnemy";
inline constexpr const char* BOSS_ENEMY_TEMPLATE = "BossEnemy";
inline constexpr const char* POPULARITY_GAUGE_TEMPLATE = "PopularityGauge";
/// Owned by the UI content; battle layouts place it by name.
inline constexpr const char* COIN_TEMPLATE = "Coin";

/// Prop kinds a battle layout may name besides any registered template (see BattleContentLayout.h).
inline constexpr const char* CROWD_ENEMY_SPAWNER_PROP = "CrowdEnemySpawner";
inline constexpr const char* BOSS_ENEMY_SPAWNER_PROP = "BossEnemySpawner";
inline constexpr const char* DESTRUCTIBLE_WALL_PROP = "DestructibleWall";
inline constexpr const char* ROUND_TRIP_WALL_PROP = "RoundTripWall";
inline constexpr const char* ROTATOR_PROP = "Rotator";

/// Registers the enemy templates (crowd and boss) and the popularity gauge.
void RegisterBattleTemplates(World& world);

/// Both steps at once: the templates above, then every battle content layout and content set
/// under `assetsDir` (see BattleContentLayout.h). Returns one line per layout problem.
std::vector<std::string> RegisterBattleTemplates(World& world, const std::filesystem::path& assetsDir);

} // namespace crowdrig
