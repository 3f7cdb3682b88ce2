#pragma once
#include "engine/platform/AnalyticsDelivery.h"

#include <vector>

namespace crowdrig {

/// Keeps every report, for tests.
class RecordingAnalyticsDelivery final : public AnalyticsDelivery {
public:
    void Deliver(const AnalyticsReport& report) override { reports.push_back(report); }
    std::vector<AnalyticsReport> reports;
};

} // namespace crowdrig
