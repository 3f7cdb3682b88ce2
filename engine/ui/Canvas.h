#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace crowdrig {

/// The root of a piece of UI, laid out at a reference resolution and scaled to the screen.
/// A disabled canvas draws nothing and takes no touch. Canvases draw in sort order (lowest
/// first), ties in hierarchy order. A canvas inside another draws on its own.
class Canvas final : public Component {
public:
    static constexpr float REFERENCE_WIDTH = 1080;
    static constexpr float REFERENCE_HEIGHT = 1920;

    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    Vec2 ReferenceResolution() const { return _reference; }
    void SetReferenceResolution(const Vec2& size) { _reference = size; }

    /// Screen pixels per canvas unit. The whole reference area always fits: on a phone taller
    /// than 9:16 the canvas grows taller, on a wider screen it grows wider.
    float ScaleFactor() const;
    /// The canvas size in its own units (the reference size stretched to the screen's shape).
    Vec2 Size() const;
    /// The screen in pixels: the last size a painter reported, else the device's.
    Vec2 ScreenSize() const;

private:
    int _sortOrder = 0;
    Vec2 _reference{REFERENCE_WIDTH, REFERENCE_HEIGHT};
};

} // namespace crowdrig
