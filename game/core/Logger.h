#pragma once
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <string_view>

namespace crowdrig {

/// The game's diagnostic lines. Written only in development builds, into the bound world's log
/// (standard error when no world is bound); release builds compile every call away.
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
#if defined(CROWDRIG_DEV_BUILD)
        if (Enabled()) {
            Write(LogLevel::Warning, fmt::format("<color=yellow>[WARNING]</color> {0}", message));
        }
#endif
    }
    template <class T> static void Error(const T& message) {
#if defined(CROWDRIG_DEV_BUILD)
        if (Enabled()) {
            Write(LogLevel::Error, fmt::format("<color=red>[ERROR]</color> {0}", message));
        }
#endif
    }

    /// True in a development build, unless the bound world's device says it is a release build.
    static bool Enabled();

private:
    static void Write(LogLevel level, std::string_view text);
};

} // namespace crowdrig
