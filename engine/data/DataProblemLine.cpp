/*
 * Joins the five given texts into one line in a fixed order, adding no line break of its own.
 */
#include "engine/data/DataProblemLine.h"

#include <fmt/format.h>

namespace crowdrig {

std::string DataProblemLine(std::string_view file, std::string_view field, std::string_view what,
                            std::string_view found, std::string_view expected) {
    return fmt::format("{}: {}: {} (found {}, expected {})", file, field, what, found, expected);
}

} // namespace crowdrig
