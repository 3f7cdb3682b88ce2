#pragma once
#include <limits>

namespace crowdrig {

/// The values a number field may take. The bounds are inclusive unless `minExclusive` says the
/// lower one is not (a size that must be above 0).
struct DataRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExclusive = false;

    bool Contains(double value) const { return (minExclusive ? value > min : value >= min) && value <= max; }
};

} // namespace crowdrig
