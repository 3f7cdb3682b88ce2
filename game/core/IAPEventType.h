#pragma once
#include <cstdint>

namespace crowdrig {

/// Purchase-service events. The numbers are fixed.
enum class IAPEventType : int32_t {
    InitializeSuccess = 0,
    InitializeFailure = 1,
    PurchaseComplete = 2,
    PurchaseFailure = 3,
    RestoreSuccess = 4,
    RestoreFailure = 5,
};

} // namespace crowdrig
