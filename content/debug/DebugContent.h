#pragma once

namespace crowdrig {

class World;

/// The button that builds one language entry of the "SelectLanguage" scene.
inline constexpr const char* DEBUG_LANGUAGE_BUTTON_TEMPLATE = "DebugLanguageButton";
/// The debug button window and the debug window, as BuildDebugInMainScene places them.
inline constexpr const char* DEBUG_BUTTON_WINDOW_TEMPLATE = "DebugButtonWindow";
inline constexpr const char* DEBUG_WINDOW_TEMPLATE = "DebugWindow";

/// Names of the objects the debug window builds; other folders and tests find them by these.
inline constexpr const char* DEBUG_BUTTON_WINDOW_NAME = "DebugButtonWindow";
inline constexpr const char* DEBUG_WINDOW_NAME = "DebugWindow";

void RegisterDebugTemplates(World& world);
/// The debug button window and the debug window, under the window manager's canvas when the
/// scene has one (else on their own canvas), linked before the first frame to the windows,
/// the playing camera and the environment objects found in the scene.
void BuildDebugInMainScene(World& world);
/// The scenes "DebugMenu", "SelectLanguage" and "SelectLevel".
void RegisterDebugScenes(World& world);

} // namespace crowdrig
