#pragma once
#include "engine/physics/Joint.h"

namespace crowdrig {

/// A ball joint: the anchor points of both bodies stay together, any rotation is free.
class PointJoint final : public Joint {
public:
    PointJoint() : Joint(Kind::Point) {}
};

} // namespace crowdrig
