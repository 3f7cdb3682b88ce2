#pragma once

namespace crowdrig {

/// Where text sits up and down its box.
enum class VAlign { Top, Middle, Bottom };

} // namespace crowdrig
