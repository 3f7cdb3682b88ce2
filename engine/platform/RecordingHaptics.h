/*
 * Stores haptic calls in memory so that a test can inspect them afterwards: pulses in call order,
 * vibrations as a count.
 */
#pragma once
#include "engine/platform/Haptics.h"

#include <vector>

namespace crowdrig {

/// Haptics for tests: keeps the pulses actually played (those asked while switched on).
class RecordingHaptics final : public Haptics {
public:
    void Play(HapticPulse pulse) override {
        if (_enabled) {
            _played.push_back(pulse);
        }
    }
    // Counts while switched off too; the switch gates Play alone.
    void Vibrate() override { ++_vibrations; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    bool IsEnabled() const override { return _enabled; }

    const std::vector<HapticPulse>& Played() const { return _played; }
    int Vibrations() const { return _vibrations; }
    // Leaves the enabled switch as the test set it.
    void Clear() {
        _played.clear();
        _vibrations = 0;
    }

private:
    std::vector<HapticPulse> _played;
    int _vibrations = 0;
    bool _enabled = true;
};

} // namespace crowdrig
