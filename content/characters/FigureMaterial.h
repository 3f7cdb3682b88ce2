#pragma once
#include "engine/math/Color.h"

#include <memory>

namespace crowdrig {

class Material;

/// The lit material of that colour, one for every figure, so that figures of a colour batch
/// together. Never change it in place: a figure that needs its own look copies it first.
std::shared_ptr<Material> FigureMaterial(Color color);

} // namespace crowdrig
