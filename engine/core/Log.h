/*
 * Filters diagnostic lines by level and hands the rest to one replaceable sink.
 */
#pragma once
#include <functional>
#include <string_view>

namespace crowdrig {

// Write compares these values and the default sink indexes its name table with them, so they must
// stay ordered and contiguous from 0.
enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

/// Where diagnostic lines go. Standard error by default; tests install their own sink.
class Log final {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    Log();
    // An empty sink silences the log.
    void SetSink(Sink sink) { _sink = std::move(sink); }
    void SetMinimumLevel(LogLevel level) { _minimum = level; }
    void Write(LogLevel level, std::string_view text) const;
    void Info(std::string_view text) const { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) const { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) const { Write(LogLevel::Error, text); }

private:
    Sink _sink;
    LogLevel _minimum = LogLevel::Debug;
};

} // namespace crowdrig
