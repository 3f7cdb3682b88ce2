#pragma once
#include "content/ui/UiBuilder.h"

namespace crowdrig {

class SceneObject;

/// The layouts of the windows, each built under the window manager's object.
class WindowLayouts final {
public:
    WindowLayouts() = delete;

    static void BuildHome(UiBuilder& ui, SceneObject& manager);
    static void BuildPlaying(UiBuilder& ui, SceneObject& manager);
    static void BuildSetting(UiBuilder& ui, SceneObject& manager);
    static void BuildResult(UiBuilder& ui, SceneObject& manager);
    static void BuildFailed(UiBuilder& ui, SceneObject& manager);
    /// The layer of system messages, over every window.
    static void BuildNotice(UiBuilder& ui, SceneObject& root);
};

} // namespace crowdrig
