#pragma once

namespace crowdrig {

class World;

/// Registers the separate debug scenes: "DebugMenu", "SelectLanguage" and "SelectLevel".
void RegisterDebugMenuScenes(World& world);

} // namespace crowdrig
