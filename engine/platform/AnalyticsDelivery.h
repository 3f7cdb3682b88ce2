#pragma once
#include "engine/platform/AnalyticsReport.h"

namespace crowdrig {

/// Where reports go. Delivery never blocks the game or throws.
class AnalyticsDelivery {
public:
    virtual ~AnalyticsDelivery() = default;
    virtual void Deliver(const AnalyticsReport& report) = 0;
};

} // namespace crowdrig
