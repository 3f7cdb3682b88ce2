#pragma once

namespace crowdrig {

/// Where text sits across its box.
enum class HAlign { Left, Center, Right };

} // namespace crowdrig
