#pragma once
#include "engine/core/DeviceInfo.h"
#include "game/core/ContextValue.h"

namespace crowdrig {

/// Whether level reports go to the publisher: always in a release build; in a development build
/// only while the debug menu's switch is on, so testers do not pollute the figures.
class AnalyticsSwitch final {
public:
    /// The debug menu's toggle; off until a tester turns it on, and kept for the whole run.
    static inline ContextValue<bool> SendAnalyticsEvent{false};

    static bool ReportsAllowed(const DeviceInfo& device) {
        return !device.developmentBuild || SendAnalyticsEvent;
    }
};

} // namespace crowdrig
