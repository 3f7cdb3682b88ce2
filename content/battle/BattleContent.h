#pragma once
#include "content/battle/BattlePropSpec.h"

namespace crowdrig {

class SceneObject;
class World;

/// Template names registered by RegisterBattleTemplates.
inline constexpr const char* CROWD_ENEMY_TEMPLATE = "CrowdEnemy";
inline constexpr const char* BOSS_ENEMY_TEMPLATE = "BossEnemy";
inline constexpr const char* DESTRUCTIBLE_WALL_TEMPLATE = "DestructibleWall";
inline constexpr const char* COIN_TEMPLATE = "Coin";

/// Registers the enemy templates (crowd and boss) and the battle prop templates.
void RegisterBattleTemplates(World& world);

/// Builds one prop as a new root object (the caller parents it under its content). Spawners hold
/// one `EnemySpawner` per enemy, placed in formation and facing the player (toward -z); the
/// battle area spawns their enemies. A Coin uses the template "Coin" when one is registered and
/// otherwise builds an empty placeholder and logs once.
SceneObject& BuildBattleProp(World& world, const BattlePropSpec& spec);

} // namespace crowdrig
