#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace crowdrig {

/// A member of an object (by name) or an entry of a list (by index), so that one set of typed
/// reads serves both.
struct DataKey {
    DataKey(std::string_view fieldName) : name(fieldName) {}
    DataKey(const char* fieldName) : name(fieldName) {}
    DataKey(const std::string& fieldName) : name(fieldName) {}
    DataKey(size_t entry) : index(entry), isIndex(true) {}

    std::string_view name;
    size_t index = 0;
    bool isIndex = false;
};

} // namespace crowdrig
