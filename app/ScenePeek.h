#pragma once
#include "content/ui/UiContent.h"
#include "engine/math/Math.h"

#include <optional>
#include <string_view>

namespace crowdrig {

class Button;
class SceneObject;
class UiSystem;
class World;

/// Object names of the buttons the player program presses.
inline constexpr const char* START_BUTTON = START_BUTTON_NAME;
inline constexpr const char* NEXT_LEVEL_BUTTON = NEXT_LEVEL_BUTTON_NAME;
inline constexpr const char* RETRY_BUTTON = RETRY_BUTTON_NAME;

/// What the player program may read of the scene: only what a person could see on the screen.
class ScenePeek final {
public:
    /// The first active object with this name, depth first.
    static SceneObject* FindActive(const World& world, std::string_view name);
    /// An interactable button of that name, or null.
    static Button* FindButton(const World& world, std::string_view name);
    /// Where to tap the button: the centre of its screen rectangle, when a tap there would reach
    /// it (nothing drawn over it takes the touch).
    static std::optional<Vec2> ButtonCentre(const World& world, std::string_view name);
};

} // namespace crowdrig
