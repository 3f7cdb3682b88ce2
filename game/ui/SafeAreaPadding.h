#pragma once
#include "engine/core/Component.h"

namespace crowdrig {

/// Fits its panel to the device's safe area (once, before its first frame); the panel's parent
/// spans the screen.
class SafeAreaPadding final : public Component {
public:
    void OnStart() override;
};

} // namespace crowdrig
