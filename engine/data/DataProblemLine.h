#pragma once
#include <string>
#include <string_view>

namespace crowdrig {

/// The one form every data-file problem takes:
/// "FILE: FIELD: what is wrong (found ..., expected ...)".
std::string DataProblemLine(std::string_view file, std::string_view field, std::string_view what,
                            std::string_view found, std::string_view expected);

} // namespace crowdrig
