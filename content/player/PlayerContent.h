#pragma once

namespace crowdrig {

class World;

/// The player character in its vehicle, as the spawner creates it.
inline constexpr const char* PLAYER_CHARACTER_TEMPLATE = "PlayerCharacter";
/// The same for the creative build: its own colours.
inline constexpr const char* PLAYER_CHARACTER_CREATIVE_TEMPLATE = "PlayerCharacterCreative";

/// Names inside the character template that other content finds by name.
inline constexpr const char* PLAYER_VEHICLE_NAME = "PlayerVehicle";
inline constexpr const char* PLAYER_MODEL_NAME = "CharacterModel";

/// Height of the vehicle's deck (the build grid's plane) above the character's feet.
inline constexpr float PLAYER_VEHICLE_HEIGHT = 0.5f;

void RegisterPlayerTemplates(World& world);
/// The run-long input manager.
void BuildPlayerInLaunchScene(World& world);
/// The player spawner and the camera rig (build and playing cameras of both modes, the
/// controller, the movable area).
void BuildPlayerInMainScene(World& world);

} // namespace crowdrig
