#pragma once
#include <string_view>

namespace crowdrig {

/// How a data file spells one value of a caller's enumeration; callers pass a table of these.
template <class E> struct DataEnumName {
    std::string_view name;
    E value;
};

} // namespace crowdrig
