#pragma once

namespace crowdrig {

class SceneObject;
class World;

/// The debug window: a panel with four tabs, each holding one view, built at the scene root.
SceneObject& BuildDebugWindow(World& world);
/// The small window with the round button that opens the debug window.
SceneObject& BuildDebugButtonWindow(World& world);

} // namespace crowdrig
