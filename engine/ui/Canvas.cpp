/*
 * Finds the screen's pixel size and from it the canvas scale and size.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace crowdrig {

Vec2 Canvas::ScreenSize() const {
    World& world = GetWorld();
    if (const UiSystem* ui = world.GetSystem<UiSystem>(); ui != nullptr && ui->PainterScreenSize().x > 0) {
        return ui->PainterScreenSize();
    }
    return {static_cast<float>(world.Device().screenWidth), static_cast<float>(world.Device().screenHeight)};
}

float Canvas::ScaleFactor() const {
    const Vec2 screen = ScreenSize();
    if (_reference.x <= 0 || _reference.y <= 0 || screen.x <= 0 || screen.y <= 0) {
        // A scale of 1 also keeps Size from dividing by zero.
        return 1;
    }
    // The smaller ratio fits both axes: 1080x2400 pixels on a 1080x1920 reference gives min(1,
    // 1.25) = 1, and Size becomes 1080x2400.
    return std::min(screen.x / _reference.x, screen.y / _reference.y);
}

Vec2 Canvas::Size() const {
    return ScreenSize() / ScaleFactor();
}

} // namespace crowdrig
