/*
 * Passes lines at or above the minimum level to the sink.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace crowdrig {

Log::Log() {
    _sink = [](LogLevel level, std::string_view text) {
        static constexpr const char* NAMES[] = {"debug", "info", "warning", "error"};
        // The length bounds the print, since a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", NAMES[static_cast<int>(level)], static_cast<int>(text.size()),
                     text.data());
    };
}

void Log::Write(LogLevel level, std::string_view text) const {
    if (level >= _minimum && _sink) {
        _sink(level, text);
    }
}

} // namespace crowdrig
