#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Painter2D.h"

namespace crowdrig {

class RectTransform;

/// Where an element lands on screen: its rectangle around its centre, turned by `rotation`.
struct ScreenQuad {
    Rect2D rect;
    float rotationDegrees = 0;
    float pixelsPerUnit = 1; // vertical scale from its own units to pixels
};

/// Something drawn in a rectangle: an image or a text. Hit by touches when it is a touch target.
class Graphic : public Component {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    bool IsTouchTarget() const { return _touchTarget; }
    void SetTouchTarget(bool on) { _touchTarget = on; }

    RectTransform* Rect() const;
    /// Draws with `alpha` from the fade groups above it.
    virtual void Draw(Painter2D& painter, float alpha) = 0;

    /// Its rectangle on screen; false when it has no rectangle or is scaled to nothing.
    bool ComputeScreenQuad(ScreenQuad& out) const;

private:
    Color _color = COLOR_WHITE;
    bool _touchTarget = true;
};

} // namespace crowdrig
