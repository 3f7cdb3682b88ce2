#pragma once
#include "engine/math/Color.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace crowdrig {

/// Fills a plain settings struct from one JSON object, field by field. Each field that is
/// missing or of the wrong type adds one problem line naming the file, the field's path and what
/// was expected, and leaves the struct's value alone; reading goes on so that every problem of a
/// file is reported at once.
class SettingsReader final {
public:
    SettingsReader(std::string file, const nlohmann::json& object, std::vector<std::string>& problems);

    void Field(std::string_view name, bool& out);
    /// A whole number that fits 32 bits; 2.5 or 1e10 are problems, never rounded or wrapped.
    void Field(std::string_view name, int32_t& out);
    void Field(std::string_view name, float& out);
    void Field(std::string_view name, std::string& out);
    /// A colour is an object {"r", "g", "b", "a"} of numbers in [0, 1].
    void Field(std::string_view name, Color& out);
    void Field(std::string_view name, std::vector<int32_t>& out);

    /// An enumeration stored as its integer value, one of 0 to count - 1.
    template <class E> void Enum(std::string_view name, E& out, int32_t count) {
        int32_t value = 0;
        if (ReadEnumValue(Member(name), Path(name), count, value)) {
            out = static_cast<E>(value);
        }
    }
    /// A list of enumeration values; `nonEmpty` lists with none are a problem.
    template <class E>
    void EnumList(std::string_view name, std::vector<E>& out, int32_t count, bool nonEmpty = false) {
        const nlohmann::json* list = ListMember(name, nonEmpty);
        if (list == nullptr) {
            return;
        }
        std::vector<E> values;
        for (size_t i = 0; i < list->size(); ++i) {
            int32_t value = 0;
            if (ReadEnumValue(&(*list)[i], ItemPath(name, i), count, value)) {
                values.push_back(static_cast<E>(value));
            }
        }
        out = std::move(values);
    }
    /// A list of records, each read by its own `Read(SettingsReader&)`. Lookups need entries, so
    /// `nonEmpty` lists with none are a problem.
    template <class T> void List(std::string_view name, std::vector<T>& out, bool nonEmpty) {
        const nlohmann::json* list = ListMember(name, nonEmpty);
        if (list == nullptr) {
            return;
        }
        std::vector<T> values(list->size());
        for (size_t i = 0; i < list->size(); ++i) {
            if (SettingsReader item = Nested((*list)[i], ItemPath(name, i)); item._object != nullptr) {
                values[i].Read(item);
            }
        }
        out = std::move(values);
    }
    /// A nested record read by its own `Read(SettingsReader&)`.
    template <class T> void Object(std::string_view name, T& out) {
        const nlohmann::json* member = Member(name);
        if (SettingsReader nested = Nested(member, Path(name)); nested._object != nullptr) {
            out.Read(nested);
        }
    }

    /// Reports a rule that the values break (`field` relative to this object).
    void Problem(std::string_view field, std::string_view expected);

private:
    SettingsReader(const SettingsReader& parent, const nlohmann::json* object, std::string path);
    SettingsReader Nested(const nlohmann::json* value, std::string path);
    SettingsReader Nested(const nlohmann::json& value, std::string path) {
        return Nested(&value, std::move(path));
    }

    const nlohmann::json* Member(std::string_view name) const;
    const nlohmann::json* ListMember(std::string_view name, bool nonEmpty);
    bool ReadEnumValue(const nlohmann::json* value, const std::string& path, int32_t count, int32_t& out);
    bool ReadInt(const nlohmann::json* value, const std::string& path, int32_t& out);
    std::string Path(std::string_view name) const;
    std::string ItemPath(std::string_view name, size_t index) const;
    void Report(const std::string& path, std::string_view expected, const nlohmann::json* found);

    std::string _file;
    const nlohmann::json* _object; // null when this level is not an object (already reported)
    std::string _path;
    std::vector<std::string>& _problems;
};

} // namespace crowdrig
