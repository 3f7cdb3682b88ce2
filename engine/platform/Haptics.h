#pragma once
#include "engine/platform/HapticPulse.h"

namespace crowdrig {

/// Short vibration pulses behind one global switch; a pulse while switched off does nothing.
/// The device's plain vibration is the platform's own and not behind the switch.
class Haptics {
public:
    virtual ~Haptics() = default;

    virtual void Play(HapticPulse pulse) = 0;
    virtual void Vibrate() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
};

} // namespace crowdrig
