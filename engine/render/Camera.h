#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/TextureId.h"

namespace crowdrig {

/// How a camera clears the picture before drawing.
enum class CameraClear { Sky = 0, SolidColor = 1, DepthOnly = 2 };

/// A ray in world space.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1}; // unit length
};

/// A perspective eye on its object's transform, looking along +z. The renderer draws from the
/// enabled camera with the highest depth; virtual cameras move its transform and set its lens.
class Camera final : public Component {
public:
    /// Vertical field of view in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClip() const { return _near; }
    void SetNearClip(float distance) { _near = distance; }
    float FarClip() const { return _far; }
    void SetFarClip(float distance) { _far = distance; }

    CameraClear ClearMode() const { return _clear; }
    void SetClearMode(CameraClear clear) { _clear = clear; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    /// Among enabled cameras the highest depth wins the screen.
    int Depth() const { return _depth; }
    void SetDepth(int depth) { _depth = depth; }
    /// A render target to draw into instead of the screen (none: the screen).
    TextureId TargetTexture() const { return _target; }
    void SetTargetTexture(TextureId target) { _target = target; }

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    /// Pixel position (origin bottom left) and view depth of a world point; depth <= 0 is behind.
    Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const;
    /// The ray from the eye through a pixel (origin bottom left).
    Ray ScreenPointToRay(Vec2 pixel, Vec2 screenSize) const;

private:
    float _fieldOfView = 60;
    float _near = 0.3f;
    float _far = 1000;
    CameraClear _clear = CameraClear::Sky;
    Color _background = Color::FromHex(0x314D79);
    int _depth = 0;
    TextureId _target;
};

} // namespace crowdrig
