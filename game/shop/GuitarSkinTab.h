#pragma once
#include "engine/core/Component.h"

namespace crowdrig {

/// The guitar tab: it has no content yet, so selecting it only switches the tab's look.
class GuitarSkinTab final : public Component {};

} // namespace crowdrig
