#pragma once

namespace crowdrig {

class World;

/// Registers the scenes on the player's path: "Launch" (the persistent singletons and the launch
/// handler) and "Main" (one level: game manager, stage and biome generators, environment sets,
/// light, camera and dead area, and every folder's main-scene objects).
void RegisterScenes(World& world);

/// The scene builders themselves, for tests that build one scene on its own.
void BuildLaunchScene(World& world);
void BuildMainScene(World& world);

} // namespace crowdrig
