#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crowdrig {

/// Reads and writes a bare array as a JSON object {"Items": [...]}.
class JsonArrayHelper final {
public:
    template <class T> struct Wrapper { std::vector<T> Items; };

    /// The array under "Items", or none after one error line that says what was wrong.
    template <class T> static std::optional<std::vector<T>> FromJson(std::string_view json) {
        std::optional<nlohmann::json> items = ParseItems(json);
        if (!items) {
            return std::nullopt;
        }
        std::vector<T> out;
        out.reserve(items->size());
        for (size_t i = 0; i < items->size(); ++i) {
            try {
                out.push_back((*items)[i].template get<T>());
            } catch (const nlohmann::json::exception& e) {
                ReportBadItem(i, e.what());
                return std::nullopt;
            }
        }
        return out;
    }

    template <class T> static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        nlohmann::json wrapper = nlohmann::json::object();
        wrapper["Items"] = array;
        return prettyPrint ? wrapper.dump(4) : wrapper.dump();
    }

    /// Deeper input is refused: copying and writing it could overflow the stack.
    static constexpr int MAX_DEPTH = 64;

private:
    static std::optional<nlohmann::json> ParseItems(std::string_view json);
    static void ReportBadItem(size_t index, std::string_view what);
};

} // namespace crowdrig
