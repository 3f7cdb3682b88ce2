#pragma once
#include <algorithm>
#include <string_view>

namespace crowdrig {

/// True for a name that stays inside its folder when joined to it: ASCII letters, digits, '_'
/// and '-' only, so no "..", no separator and no absolute path can reach outside.
constexpr bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

} // namespace crowdrig
