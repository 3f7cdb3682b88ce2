#pragma once
#include "engine/platform/Haptics.h"

struct _SDL_GameController;

namespace crowdrig {

/// Desktop haptics: rumbles the first connected game controller, and does nothing when there is
/// none or SDL's controller support is not running.
class SdlHaptics final : public Haptics {
public:
    SdlHaptics() = default;
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Play(HapticPulse pulse) override;
    void Vibrate() override;
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    bool IsEnabled() const override { return _enabled; }

private:
    /// The open controller, opening the first one found when none is open or it was unplugged.
    _SDL_GameController* Controller();

    _SDL_GameController* _controller = nullptr;
    bool _enabled = true;
};

} // namespace crowdrig
