#pragma once
#include "engine/core/Component.h"

namespace crowdrig {

/// Fades out every mesh of its object's hierarchy, and can remove the object afterwards.
class ObjectVanish final : public Component {
public:
    /// After `delay` seconds, fades each renderer's own material to transparent in `duration`
    /// seconds; with `destroy` the object goes when the fade completes.
    void Vanish(float duration, float delay, bool destroy);

private:
    Routine VanishRoutine(float duration, float delay, bool destroy);
};

} // namespace crowdrig
