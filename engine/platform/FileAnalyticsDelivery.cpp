/*
 * Turns reports into JSON lines, written through a C file handle that opens on the first delivery
 * and closes in the destructor. A failed open, write or flush goes to Fail, whose flag Deliver
 * tests first, so nothing is retried afterwards.
 */
#include "engine/platform/FileAnalyticsDelivery.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace crowdrig {

namespace {

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The pattern gives 20 characters for a four-digit year, plus the terminator, so 32 bytes hold
    // it.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace

FileAnalyticsDelivery::FileAnalyticsDelivery(std::filesystem::path path,
                                             std::function<void(const std::string&)> reportProblem,
                                             Clock clock)
    : _path(std::move(path)), _reportProblem(std::move(reportProblem)),
      _clock(clock ? std::move(clock) : UtcNow) {}

FileAnalyticsDelivery::~FileAnalyticsDelivery() {
    if (_file != nullptr) {
        std::fclose(_file);
    }
}

void FileAnalyticsDelivery::Deliver(const AnalyticsReport& report) {
    if (_failed) {
        return;
    }
    if (_file == nullptr) {
        _file = std::fopen(_path.c_str(), "a");
        if (_file == nullptr) {
            Fail(std::strerror(errno));
            return;
        }
    }
    nlohmann::json line = {
        {"event", report.event}, {"level", report.levelNumber}, {"score", report.score}, {"time", _clock()}};
    // The key is present in every line: without levelComplete its value is null.
    line["outcome"] =
        report.levelComplete ? nlohmann::json(*report.levelComplete ? "won" : "lost") : nlohmann::json();
    const std::string text = line.dump() + "\n";
    // The flush runs only after a full write, and it is checked because buffered bytes can still
    // fail to reach the file.
    if (std::fwrite(text.data(), 1, text.size(), _file) != text.size() || std::fflush(_file) != 0) {
        Fail(std::strerror(errno));
    }
}

void FileAnalyticsDelivery::Fail(const std::string& why) {
    _failed = true;
    if (_reportProblem) {
        _reportProblem("AnalyticsReporter: cannot write " + _path.string() + ": " + why);
    }
}

} // namespace crowdrig
