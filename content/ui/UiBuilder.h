#pragma once
#include "content/ui/UiIcon.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string_view>

namespace crowdrig {

class Button;
class FunctionalButton;
class World;

/// Small builders for the window layouts, in canvas units of the 1080 × 1920 reference.
/// Positions are the pivot's offset from the anchor inside the parent.
class UiBuilder final {
public:
    explicit UiBuilder(World& world) : _world(world) {}
    World& GetWorld() { return _world; }

    SceneObject& Node(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size);
    /// A node that fills its parent.
    SceneObject& Fill(SceneObject& parent, const char* name);
    Image& Box(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
               Color color, float radius = 0);
    /// A vertical gradient, `top` to `bottom`.
    Image& GradientBox(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                       Color top, Color bottom, float radius);
    /// A soft shadow just below where a box of this placement sits (add it before the box).
    Image& Shadow(SceneObject& parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size, float radius,
                  float drop = 12);
    Text& Label(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                std::string_view text, float fontSize, Color color, bool bold = true,
                HAlign align = HAlign::Center);
    /// A caption with the dark outline of the game's titles.
    Text& Caption(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                  std::string_view text, float fontSize, Color color = COLOR_WHITE,
                  Color outline = Color{0.11f, 0.11f, 0.12f, 1}, float outlineWidth = 4);
    /// An icon picture, or `fallback` drawn as a plain shape when there is no texture.
    Image& Icon(SceneObject& parent, const char* name, UiIcon icon, Vec2 anchor, Vec2 pivot, Vec2 pos,
                Vec2 size, Color tint = COLOR_WHITE);

    /// A pill-shaped call-to-action with a gradient face, a label and a sheen clipped to the face.
    /// The button object carries Button, FadeGroup and FunctionalButton.
    FunctionalButton& CallToAction(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size,
                                   std::string_view caption, float fontSize, Color top, Color bottom,
                                   Color outline);
    /// The same with an icon beside the word: left of it, or right of it when `iconRight`.
    FunctionalButton& CallToAction(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size,
                                   std::string_view caption, float fontSize, Color top, Color bottom,
                                   Color outline, UiIcon icon, bool iconRight);
    /// A round or square icon button with a press squash.
    Button& IconButton(SceneObject& parent, const char* name, UiIcon icon, Vec2 anchor, Vec2 pivot, Vec2 pos,
                       float size, Color face, Color iconTint, bool round);

private:
    World& _world;
};

/// The centre of a placement (what a shadow or a second layer needs).
Vec2 PlacementCentre(Vec2 pivot, Vec2 pos, Vec2 size);

} // namespace crowdrig
