/*
 * Turns the safe area's pixels into anchor fractions of the screen; without a panel or a positive
 * screen size, nothing changes.
 */
#include "game/ui/SafeAreaPadding.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace crowdrig {

void SafeAreaPadding::OnStart() {
    RectTransform* panel = Owner().GetComponent<RectTransform>();
    const DeviceInfo& device = GetWorld().Device();
    if (panel == nullptr || device.screenWidth <= 0 || device.screenHeight <= 0) {
        return;
    }
    const PixelRect& safe = device.safeArea;
    const float width = static_cast<float>(device.screenWidth);
    const float height = static_cast<float>(device.screenHeight);
    // With no size delta the panel's edges sit on the anchors: safe y 100 and height 1800 on a
    // screen 2000 high give 0.05 to 0.95.
    panel->SetSizeDelta({0, 0});
    panel->SetAnchorMax({(safe.x + safe.width) / width, (safe.y + safe.height) / height});
    panel->SetAnchorMin({safe.x / width, safe.y / height});
}

} // namespace crowdrig
