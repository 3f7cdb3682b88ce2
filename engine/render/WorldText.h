#pragma once
#include "engine/core/Component.h"
#include "engine/render/TextStyle.h"

#include <string>

namespace crowdrig {

/// A label that lives at its object's position in the world and always faces the screen
/// (part labels, health numbers). It is drawn after the scene, before the overlays.
class WorldText final : public Component {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    /// Style of the text; its `size` is ignored in favour of the world height.
    TextStyle& Style() { return _style; }
    const TextStyle& Style() const { return _style; }
    /// Height of one line in world units.
    float WorldHeight() const { return _worldHeight; }
    void SetWorldHeight(float height) { _worldHeight = height; }

private:
    std::string _text;
    TextStyle _style{.size = 40, .color = COLOR_WHITE, .bold = true, .outlineWidth = 2};
    float _worldHeight = 0.5f;
};

} // namespace crowdrig
