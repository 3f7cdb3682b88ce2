/*
 * Builds the view and projection matrices afresh from the transform and lens, and uses them to
 * carry points between world and pixels.
 */
#include "engine/render/Camera.h"

#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace crowdrig {

Mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const Vec3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(_fieldOfView * DEG_TO_RAD, aspect, _near, _far);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const {
    const Vec4 view = ViewMatrix() * Vec4(world, 1);
    const Vec4 clip = ProjectionMatrix(screenSize.x / screenSize.y) * view;
    // w is the view depth here, so a point level with the eye would divide by zero.
    if (clip.w == 0) {
        return {0, 0, 0};
    }
    const Vec3 ndc = Vec3(clip) / clip.w;
    // ndc 0 lands mid-screen: 0 * 0.5 + 0.5 = 0.5 of the width. z is view depth, negative behind
    // the eye.
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, view.z};
}

Ray Camera::ScreenPointToRay(Vec2 pixel, Vec2 screenSize) const {
    const Mat4 inverse = glm::inverse(ProjectionMatrix(screenSize.x / screenSize.y) * ViewMatrix());
    const Vec2 ndc = pixel / screenSize * 2.0f - 1.0f;
    // The projection maps depth to -1..1, so these are the pixel's near and far ends.
    const Vec4 nearPoint = inverse * Vec4(ndc, -1, 1);
    const Vec4 farPoint = inverse * Vec4(ndc, 1, 1);
    const Vec3 a = Vec3(nearPoint) / nearPoint.w;
    const Vec3 b = Vec3(farPoint) / farPoint.w;
    return {GetTransform().Position(), glm::normalize(b - a)};
}

} // namespace crowdrig
