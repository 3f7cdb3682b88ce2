#pragma once
#include "engine/data/DataEnumName.h"
#include "engine/data/DataKey.h"
#include "engine/data/DataRange.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace crowdrig {

/// Reads the typed fields of one object (or the entries of one list) of a data file. A field
/// that is missing, of the wrong type or out of range adds one problem line (DataProblemLine)
/// naming the file and the field's path, and leaves the caller's value alone; reading goes on so
/// that one pass reports every problem of a file. A reader whose own value was already reported
/// reads nothing and reports nothing more.
class DataReader final {
public:
    static constexpr size_t ANY_COUNT = std::numeric_limits<size_t>::max();

    /// The root of `file` (the name shown in problem lines), which must be an object.
    DataReader(std::string file, const nlohmann::json& root, std::vector<std::string>& problems);
    /// A reader that reads nothing: the file itself could not be read (already reported).
    DataReader(std::string file, std::vector<std::string>& problems);

    /// False when this level was missing or of the wrong type (already reported).
    bool Valid() const { return _value != nullptr; }
    /// Entries of a list, members of an object.
    size_t Size() const { return _value == nullptr ? 0 : _value->size(); }
    /// The member names of an object, for objects whose keys are the caller's own names.
    std::vector<std::string> Names() const;
    bool Has(DataKey key) const { return Find(key) != nullptr; }

    bool Bool(DataKey key, bool& out);
    /// A whole number within `range` and 32 bits: 2.5 is wrong, never rounded; 1e10 is out of
    /// range, never wrapped.
    bool Int(DataKey key, int32_t& out, DataRange range = {});
    /// A number within `range` and the float range.
    bool Float(DataKey key, float& out, DataRange range = {});
    bool Text(DataKey key, std::string& out, bool nonEmpty = false);
    /// A colour {"r", "g", "b", "a"} of numbers from 0 to 1.
    bool ColorRgba(DataKey key, Color& out);
    /// A point [x, y, z] with each coordinate within ±`maxAbs`.
    bool Point(DataKey key, Vec3& out, float maxAbs);
    bool IntList(DataKey key, std::vector<int32_t>& out);

    /// An enumeration stored as its number, one of 0 to `count` - 1.
    template <class E> bool EnumIndex(DataKey key, E& out, int32_t count) {
        int32_t value = 0;
        if (!ReadEnumIndex(key, count, value)) {
            return false;
        }
        out = static_cast<E>(value);
        return true;
    }
    template <class E>
    bool EnumIndexList(DataKey key, std::vector<E>& out, int32_t count, size_t minCount = 0) {
        DataReader list = List(key, minCount);
        if (!list.Valid()) {
            return false;
        }
        std::vector<E> values;
        bool ok = true;
        for (size_t i = 0; i < list.Size(); ++i) {
            E value{};
            if (list.EnumIndex(i, value, count)) {
                values.push_back(value);
            } else {
                ok = false;
            }
        }
        out = std::move(values);
        return ok;
    }
    /// An enumeration stored by name, spelt as in the caller's table.
    template <class E> bool EnumName(DataKey key, E& out, std::span<const DataEnumName<E>> table) {
        std::vector<std::string_view> names;
        names.reserve(table.size());
        for (const DataEnumName<E>& entry : table) {
            names.push_back(entry.name);
        }
        size_t index = 0;
        if (!ReadName(key, names, index)) {
            return false;
        }
        out = table[index].value;
        return true;
    }

    /// A nested object; a reader that reads nothing (reported) when it is missing or no object.
    DataReader Object(DataKey key);
    /// A list of `minCount` to `maxCount` entries, read through the returned reader by index.
    DataReader List(DataKey key, size_t minCount = 0, size_t maxCount = ANY_COUNT);
    /// A nested record read by its own `Read(DataReader&)`.
    template <class T> void Record(DataKey key, T& out) {
        if (DataReader nested = Object(key); nested.Valid()) {
            out.Read(nested);
        }
    }
    /// A list of records, each read by its own `Read(DataReader&)`.
    template <class T> void Records(DataKey key, std::vector<T>& out, size_t minCount = 0) {
        DataReader list = List(key, minCount);
        if (!list.Valid()) {
            return;
        }
        std::vector<T> values(list.Size());
        for (size_t i = 0; i < list.Size(); ++i) {
            list.Record(i, values[i]);
        }
        out = std::move(values);
    }

    /// Each member not in `known` is an "unknown field": a misspelt name would otherwise go
    /// unnoticed.
    void OnlyFields(std::initializer_list<std::string_view> known);
    /// Reports a rule the value at `key` breaks, in the same form as the typed reads.
    void Problem(DataKey key, std::string_view what, std::string_view expected);

    /// The field's path from the file's root: "props[2].route[0]".
    std::string PathOf(DataKey key) const;
    const std::string& File() const { return _file; }
    /// Problem lines added so far by every reader of the same list.
    size_t ProblemCount() const { return _problems->size(); }

private:
    DataReader(const DataReader& parent, const nlohmann::json* value, std::string path);

    const nlohmann::json* Find(DataKey key) const;
    bool ReadEnumIndex(DataKey key, int32_t count, int32_t& out);
    bool ReadName(DataKey key, const std::vector<std::string_view>& names, size_t& index);
    /// Reports `key`: missing when absent, else `what`.
    void Report(DataKey key, std::string_view what, std::string_view expected);
    void Report(const std::string& path, std::string_view what, const nlohmann::json* found,
                std::string_view expected);

    std::string _file;
    const nlohmann::json* _value; // null when this level reads nothing
    std::string _path;
    std::vector<std::string>* _problems;
};

} // namespace crowdrig
