#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace crowdrig {

/// Keeps a UI element's size on screen while its parents scale.
class FixedScale final : public Component {
public:
    Vec3 defaultScale{1, 1, 1};

    void OnStart() override;
    void OnFrame() override;

private:
    Vec3 WorldScale() const;
};

} // namespace crowdrig
