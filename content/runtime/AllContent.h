#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace crowdrig {

class World;

/// Registers every template and scene the game ships with, reading the layouts under
/// `assetsFolder`. A layout problem is written as one error line at start and stops it.
void RegisterAllContent(World& world, const std::filesystem::path& assetsFolder);

/// Reads every settings, layout and localization file without starting the game: one line per problem, each
/// naming the file and the field. Empty when everything is sound.
std::vector<std::string> CheckAllContent(const std::filesystem::path& assetsFolder);

} // namespace crowdrig
