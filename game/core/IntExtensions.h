#pragma once
#include <string_view>

namespace crowdrig {

class IntExtensions final {
public:
    /// The English ordinal suffix alone: "st", "nd", "rd" or "th". Only 11 to 13 themselves are
    /// special (111 gives "st"); negative values give "th".
    static constexpr std::string_view CnvOrdinalNum(int value) {
        if (value >= 11 && value <= 13) {
            return "th";
        }
        switch (value % 10) { // negative for negative values: falls to "th"
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
        }
    }
};

} // namespace crowdrig
