#pragma once
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <string_view>

namespace crowdrig {

/// The game's diagnostic lines, into the bound world's log (standard error when no world is
/// bound). Warnings and errors are written in every build, since a failed save or a damaged
/// record must never go unsaid; information lines only in development builds.
class Logger final {
public:
    template <class T> static void Info(const T& message) {
#if defined(CROWDRIG_DEV_BUILD)
        if (Enabled()) {
            Write(LogLevel::Info, fmt::format("<color=#0080ff>[INFO]</color> {0}", message));
        }
#endif
    }
    template <class T> static void Warning(const T& message) {
        Write(LogLevel::Warning, fmt::format("<color=yellow>[WARNING]</color> {0}", message));
    }
    template <class T> static void Error(const T& message) {
        Write(LogLevel::Error, fmt::format("<color=red>[ERROR]</color> {0}", message));
    }

    /// Whether information lines are written: in a development build, unless the bound world's
    /// device says it is a release build.
    static bool Enabled();

private:
    static void Write(LogLevel level, std::string_view text);
};

} // namespace crowdrig
