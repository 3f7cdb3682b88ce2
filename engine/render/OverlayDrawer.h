#pragma once

namespace crowdrig {

class Painter2D;

/// Something drawn over the 3D scene each frame (the UI layer, debug overlays), in order of `Order()`.
class OverlayDrawer {
public:
    virtual ~OverlayDrawer() = default;
    virtual int Order() const { return 0; }
    virtual void DrawOverlay(Painter2D& painter) = 0;
};

} // namespace crowdrig
