#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace crowdrig {

/// The coin count typed into the debug view: a 32-bit signed whole number, blanks around it
/// allowed, not negative. None for anything else.
std::optional<int32_t> ParseCoinInput(std::string_view text);

} // namespace crowdrig
