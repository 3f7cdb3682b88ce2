/*
 * Parses text down to its "Items" array for FromJson, turning each refusal into one error line and
 * an empty result.
 */
#include "game/core/JsonArrayHelper.h"

#include "game/core/Logger.h"

namespace crowdrig {
namespace {

struct TooDeep {};

} // namespace

std::optional<nlohmann::json> JsonArrayHelper::ParseItems(std::string_view json) {
    nlohmann::json root;
    try {
        // The callback runs while the text is being read, so the throw stops a deep input before
        // its whole tree is built. The root object counts as depth 0, the Items array as 1, its
        // elements as 2.
        root = nlohmann::json::parse(json, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > MAX_DEPTH) {
                throw TooDeep{};
            }
            return true;
        });
    } catch (const TooDeep&) {
        Logger::Error(fmt::format("JsonArrayHelper: nested deeper than {} levels", MAX_DEPTH));
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        Logger::Error(fmt::format("JsonArrayHelper: not JSON: {}", e.what()));
        return std::nullopt;
    }
    // The order matters: operator[] with a key throws on an array or a number, and would insert a
    // missing key as null.
    if (!root.is_object() || !root.contains("Items") || !root["Items"].is_array()) {
        Logger::Error("JsonArrayHelper: expected an object with an array \"Items\"");
        return std::nullopt;
    }
    return std::move(root["Items"]);
}

void JsonArrayHelper::ReportBadItem(size_t index, std::string_view what) {
    Logger::Error(fmt::format("JsonArrayHelper: Items[{}]: {}", index, what));
}

} // namespace crowdrig
