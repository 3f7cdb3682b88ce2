#pragma once
#include "engine/core/Component.h"
#include "engine/render/Rect2D.h"

namespace crowdrig {

class Canvas;

/// Placement of a UI element inside its parent's rectangle: anchors (fractions of the parent),
/// a pivot (fraction of its own rectangle), the pivot's offset from the anchors, and the size
/// beyond the anchor span; then a scale and a rotation about z around the pivot. Units are
/// canvas units, y up. An object with a Canvas spans the whole canvas, whatever these say.
class RectTransform final : public Component {
public:
    const Vec2& AnchorMin() const { return _anchorMin; }
    const Vec2& AnchorMax() const { return _anchorMax; }
    const Vec2& Pivot() const { return _pivot; }
    const Vec2& AnchoredPosition() const { return _anchoredPosition; }
    const Vec2& SizeDelta() const { return _sizeDelta; }
    const Vec3& Scale() const { return _scale; }
    float RotationDegrees() const { return _rotationDegrees; }
    void SetAnchorMin(const Vec2& v) { _anchorMin = v; }
    void SetAnchorMax(const Vec2& v) { _anchorMax = v; }
    void SetAnchors(const Vec2& min, const Vec2& max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    void SetPivot(const Vec2& v) { _pivot = v; }
    void SetAnchoredPosition(const Vec2& v) { _anchoredPosition = v; }
    void SetSizeDelta(const Vec2& v) { _sizeDelta = v; }
    void SetScale(const Vec3& v) { _scale = v; }
    void SetRotationDegrees(float degrees) { _rotationDegrees = degrees; }

    /// Fills the parent: anchors at the corners, no offset, no extra size.
    void Stretch();
    /// Anchored at one point of the parent with a fixed size.
    void Place(const Vec2& anchor, const Vec2& pivot, const Vec2& position, const Vec2& size);

    /// The rectangle in its own units, the pivot at the origin.
    Rect2D Rect() const;
    float Width() const { return Rect().width; }
    float Height() const { return Rect().height; }
    /// Changes the size delta so that the rectangle has this width (or height).
    void SetWidth(float width);
    void SetHeight(float height);

    /// From its own units to canvas units (scale, rotation and placement of every parent).
    Mat3 LocalToCanvas() const;
    /// The pivot in canvas units: what a UI element has for a world position.
    Vec2 PivotInCanvas() const;
    void SetPivotInCanvas(const Vec2& point);

    /// The canvas it is drawn on, or null.
    Canvas* FindCanvas() const;
    /// From its own units to screen pixels.
    Mat3 LocalToScreen() const;
    /// Bounding box on screen, in pixels.
    Rect2D ScreenRect() const;
    bool ContainsScreenPoint(const Vec2& pixel) const;

    /// Rectangle of the nearest parent that has one (or the canvas), in that parent's units.
    Rect2D ParentRect() const;
    /// From the parent's units to canvas units.
    Mat3 ParentToCanvas() const;

private:
    const RectTransform* ParentRectTransform() const;
    Mat3 LocalMatrix() const;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{0, 0};
    Vec2 _sizeDelta{100, 100};
    Vec3 _scale{1, 1, 1};
    float _rotationDegrees = 0;
};

/// Helpers for the 2D affine maps the UI uses.
Mat3 UiTranslate(const Vec2& t);
Mat3 UiRotateScale(float degrees, const Vec2& scale);
Vec2 UiApply(const Mat3& m, const Vec2& p);
/// Axis-aligned box around a rectangle mapped through `m`.
Rect2D UiBounds(const Mat3& m, const Rect2D& r);

} // namespace crowdrig
