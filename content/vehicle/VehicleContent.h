#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace crowdrig {

class SceneObject;
class World;

/// Template names registered by RegisterVehicleTemplates.
inline constexpr const char* VEHICLE_BODY_PARTS_TEMPLATE = "VehicleBodyParts";
inline constexpr const char* VEHICLE_CANNON_PARTS_TEMPLATE = "VehicleCannonParts";
/// The whole build half: grid with its base cell, supply row, dragger, rate display, planks and
/// backdrop. Its origin is the base cell; the generated parts go under its "GeneratedParts" child,
/// so mounting it under the player's vehicle node makes the placed parts travel with it.
inline constexpr const char* BUILD_AREA_TEMPLATE = "BuildArea";

/// The part sets file, relative to the assets folder.
inline constexpr const char* PART_SETS_FILE = "parts/PartSets.json";

/// Registers the part templates and the build area template. The part sets come from the
/// file loaded by AddVehicleStartupHook (or LoadVehiclePartSets).
void RegisterVehicleTemplates(World& world);

/// Loads the part sets before any scene is built; on a problem writes one error line per
/// problem and stops the start.
void AddVehicleStartupHook(World& world, std::filesystem::path assetsDir);
/// Loads the part sets into the world now; returns the problems (empty: loaded).
std::vector<std::string> LoadVehiclePartSets(World& world, const std::filesystem::path& assetsDir);

/// Builds the build area in the main scene. It waits for the player character and then mounts
/// the build area under the player's vehicle node (a child named "PlayerVehicle", else the
/// character itself); with no player after the stage has loaded, it stands at the scene origin.
void BuildVehicleInMainScene(World& world);

/// Reads the part sets file without keeping it: one line per problem, naming file and field.
std::vector<std::string> CheckPartSets(const std::filesystem::path& assetsDir);

} // namespace crowdrig
