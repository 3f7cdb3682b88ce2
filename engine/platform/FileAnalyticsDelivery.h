#pragma once
#include "engine/platform/AnalyticsDelivery.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace crowdrig {

/// Appends one JSON object per line to a log file, flushed per report. A file that cannot be
/// written is reported once through `reportProblem`; later reports are dropped quietly.
class FileAnalyticsDelivery final : public AnalyticsDelivery {
public:
    using Clock = std::function<std::string()>; // wall-clock time as ISO 8601 text

    FileAnalyticsDelivery(std::filesystem::path path, std::function<void(const std::string&)> reportProblem,
                          Clock clock = {});
    ~FileAnalyticsDelivery() override;
    FileAnalyticsDelivery(const FileAnalyticsDelivery&) = delete;
    FileAnalyticsDelivery& operator=(const FileAnalyticsDelivery&) = delete;

    void Deliver(const AnalyticsReport& report) override;

private:
    void Fail(const std::string& why);

    std::filesystem::path _path;
    std::function<void(const std::string&)> _reportProblem;
    Clock _clock;
    std::FILE* _file = nullptr;
    bool _failed = false;
};

} // namespace crowdrig
