#pragma once
#include "engine/core/Component.h"

namespace crowdrig {

/// Its object's children are face variants: one, picked at random, is shown.
class EnemyFaceExpression final : public Component {
public:
    void OnCreate() override;
};

} // namespace crowdrig
