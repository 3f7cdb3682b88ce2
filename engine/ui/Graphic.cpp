/*
 * Finds the rectangle on the same object and turns its matrix into a centred, rotated screen quad
 * for drawing.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace crowdrig {

RectTransform* Graphic::Rect() const {
    return Owner().GetComponent<RectTransform>();
}

bool Graphic::ComputeScreenQuad(ScreenQuad& out) const {
    const RectTransform* rt = Rect();
    if (rt == nullptr) {
        return false;
    }
    const Mat3 m = rt->LocalToScreen();
    const Rect2D r = rt->Rect();
    // The matrix columns are the images of the local axes, so their lengths are the scales. A 100
    // by 40 rectangle at scale 2 turned by 90 degrees gives a 200 by 80 rect and a rotation of 90.
    const float sx = glm::length(Vec2(m[0]));
    const float sy = glm::length(Vec2(m[1]));
    if (sx < 1e-6f || sy < 1e-6f) {
        return false;
    }
    const Vec2 centre = UiApply(m, {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    const float w = r.width * sx;
    const float h = r.height * sy;
    out.rect = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    out.rotationDegrees = std::atan2(m[0][1], m[0][0]) * RAD_TO_DEG;
    out.pixelsPerUnit = sy;
    return true;
}

} // namespace crowdrig
