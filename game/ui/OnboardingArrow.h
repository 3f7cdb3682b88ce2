#pragma once
#include "engine/core/Component.h"

namespace crowdrig {

/// A hint arrow that bobs up and down for ever.
class OnboardingArrow final : public Component {
public:
    void OnCreate() override;
};

} // namespace crowdrig
