#include "game/ui/FixedScale.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace crowdrig {

namespace {
constexpr float MIN_PARENT_SCALE = 1e-4f;
}

Vec3 FixedScale::WorldScale() const {
    Vec3 scale{1, 1, 1};
    for (const SceneObject* o = &Owner(); o != nullptr; o = o->Parent()) {
        if (const RectTransform* rect = o->GetComponent<RectTransform>()) {
            scale *= rect->Scale();
        }
    }
    return scale;
}

void FixedScale::OnStart() {
    defaultScale = WorldScale();
}

void FixedScale::OnFrame() {
    RectTransform* rect = Owner().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const Vec3 world = WorldScale();
    Vec3 local = rect->Scale();
    for (int axis = 0; axis < 3; ++axis) {
        // While a parent is flattened to nothing the ratio means nothing: keep the last good
        // scale until the parent grows again.
        if (std::abs(world[axis]) > MIN_PARENT_SCALE && std::abs(local[axis]) > MIN_PARENT_SCALE) {
            local[axis] = local[axis] / world[axis] * defaultScale[axis];
        }
    }
    rect->SetScale(local);
}

} // namespace crowdrig
