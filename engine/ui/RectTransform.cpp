/*
 * Computes UI rectangles and matrices from anchors, pivot, offset, size, rotation and scale. Each
 * rectangle is in local space with its pivot at the origin and y growing upwards. Rect resolves
 * the size against the parent, LocalMatrix maps local to parent space, and LocalToCanvas chains
 * these up to the canvas, whose own matrix is the identity; LocalToScreen adds the canvas scale.
 * Nothing is cached, so a changed ancestor takes effect at the next query, and each query walks up
 * the hierarchy again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace crowdrig {

Mat3 UiTranslate(const Vec2& t) {
    Mat3 m(1.0f);
    m[2] = Vec3(t, 1);
    return m;
}

// Scales first, then rotates counterclockwise: at 90 degrees and scale 2, (1, 0) goes to (0, 2).
Mat3 UiRotateScale(float degrees, const Vec2& scale) {
    const float c = std::cos(degrees * DEG_TO_RAD);
    const float s = std::sin(degrees * DEG_TO_RAD);
    Mat3 m(1.0f);
    m[0] = Vec3(c * scale.x, s * scale.x, 0);
    m[1] = Vec3(-s * scale.y, c * scale.y, 0);
    return m;
}

Vec2 UiApply(const Mat3& m, const Vec2& p) {
    return Vec2(m * Vec3(p, 1));
}

Rect2D UiBounds(const Mat3& m, const Rect2D& r) {
    // Under rotation any corner can be the extreme one, so all four are mapped.
    const Vec2 corners[4] = {UiApply(m, {r.x, r.y}), UiApply(m, {r.x + r.width, r.y}),
                             UiApply(m, {r.x, r.y + r.height}), UiApply(m, {r.x + r.width, r.y + r.height})};
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Leaves pivot, rotation and scale alone. The rectangle covers the parent whatever the pivot,
// since Rect and LocalMatrix use the pivot in opposite directions.
void RectTransform::Stretch() {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _anchoredPosition = {0, 0};
    _sizeDelta = {0, 0};
}

void RectTransform::Place(const Vec2& anchor, const Vec2& pivot, const Vec2& position, const Vec2& size) {
    // Equal anchors span nothing of the parent, so the size delta becomes the actual size.
    _anchorMin = anchor;
    _anchorMax = anchor;
    _pivot = pivot;
    _anchoredPosition = position;
    _sizeDelta = size;
}

const RectTransform* RectTransform::ParentRectTransform() const {
    if (Owner().GetComponent<Canvas>() != nullptr) {
        return nullptr;
    }
    // Ancestors without a RectTransform are passed over. The rectangle is tested before the
    // canvas, so a canvas object that has both still serves as the parent.
    for (const SceneObject* p = Owner().Parent(); p != nullptr; p = p->Parent()) {
        if (const RectTransform* rt = p->GetComponent<RectTransform>()) {
            return rt;
        }
        if (p->GetComponent<Canvas>() != nullptr) {
            return nullptr;
        }
    }
    return nullptr;
}

Rect2D RectTransform::ParentRect() const {
    if (const RectTransform* parent = ParentRectTransform()) {
        return parent->Rect();
    }
    const Canvas* canvas = FindCanvas();
    const Vec2 size = canvas != nullptr ? canvas->Size() : Vec2(0);
    return {0, 0, size.x, size.y};
}

Mat3 RectTransform::ParentToCanvas() const {
    if (const RectTransform* parent = ParentRectTransform()) {
        return parent->LocalToCanvas();
    }
    return Mat3(1.0f);
}

Rect2D RectTransform::Rect() const {
    if (const Canvas* own = Owner().GetComponent<Canvas>()) {
        const Vec2 size = own->Size();
        return {0, 0, size.x, size.y};
    }
    const Rect2D parent = ParentRect();
    // With anchors 0 to 1, a parent width of 400 and a size delta of -20, the width is 380; a
    // pivot of 0.5 then puts the left edge at -190.
    const float w = (_anchorMax.x - _anchorMin.x) * parent.width + _sizeDelta.x;
    const float h = (_anchorMax.y - _anchorMin.y) * parent.height + _sizeDelta.y;
    return {-_pivot.x * w, -_pivot.y * h, w, h};
}

void RectTransform::SetWidth(float width) {
    const Rect2D parent = ParentRect();
    // Solves the width formula in Rect for the size delta, so the result holds for the parent's
    // present size and stretched anchors still follow later changes.
    _sizeDelta.x = width - (_anchorMax.x - _anchorMin.x) * parent.width;
}

void RectTransform::SetHeight(float height) {
    const Rect2D parent = ParentRect();
    _sizeDelta.y = height - (_anchorMax.y - _anchorMin.y) * parent.height;
}

Mat3 RectTransform::LocalMatrix() const {
    if (Owner().GetComponent<Canvas>() != nullptr) {
        return Mat3(1.0f);
    }
    const Rect2D parent = ParentRect();
    const Vec2 lo{parent.x + _anchorMin.x * parent.width, parent.y + _anchorMin.y * parent.height};
    const Vec2 hi{parent.x + _anchorMax.x * parent.width, parent.y + _anchorMax.y * parent.height};
    // The pivot picks a point within the anchor box; with equal anchors the box is a point and the
    // pivot drops out. For a parent from -200 to 200, anchors at 1 and an offset of -50 give x
    // 150.
    const Vec2 pivotPos = lo + (hi - lo) * _pivot + _anchoredPosition;
    return UiTranslate(pivotPos) * UiRotateScale(_rotationDegrees, Vec2(_scale));
}

Mat3 RectTransform::LocalToCanvas() const {
    return ParentToCanvas() * LocalMatrix();
}

Vec2 RectTransform::PivotInCanvas() const {
    return UiApply(LocalToCanvas(), {0, 0});
}

void RectTransform::SetPivotInCanvas(const Vec2& point) {
    // The offset is added in parent space, so the canvas point is brought there first. This needs
    // ancestors with a nonzero scale, or the matrix has no inverse.
    const Vec2 inParent = UiApply(glm::inverse(ParentToCanvas()), point);
    const Vec2 current = UiApply(LocalMatrix(), {0, 0});
    _anchoredPosition += inParent - current;
}

Canvas* RectTransform::FindCanvas() const {
    return Owner().GetComponentInParent<Canvas>();
}

Mat3 RectTransform::LocalToScreen() const {
    const Canvas* canvas = FindCanvas();
    const float s = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    // The canvas scale is applied last, so it enlarges positions as well as sizes.
    return UiRotateScale(0, {s, s}) * LocalToCanvas();
}

Rect2D RectTransform::ScreenRect() const {
    // For a rotated element this is the enclosing upright box, larger than the element itself.
    return UiBounds(LocalToScreen(), Rect());
}

bool RectTransform::ContainsScreenPoint(const Vec2& pixel) const {
    const Mat3 m = LocalToScreen();
    if (std::abs(glm::determinant(m)) < 1e-12f) {
        return false; // scaled to nothing
    }
    // Testing in local space keeps the hit exact for rotated elements, unlike a test against
    // ScreenRect.
    return Rect().Contains(UiApply(glm::inverse(m), pixel));
}

} // namespace crowdrig
