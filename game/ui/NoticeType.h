#pragma once
#include <cstdint>

namespace crowdrig {

/// Kinds of notices; kept for the layouts, nothing reads them.
enum class NoticeType : int32_t { GameEvent = 0, Purchase = 1 };

} // namespace crowdrig
