/*
 * Writes and reads arrays wrapped in an object with the single key "Items", and checks that bad
 * input gives an empty optional and one log line.
 */
#include "game/core/JsonArrayHelper.h"
#include "game/core/GameWorld.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crowdrig {
namespace {

TEST(JsonArrayHelper, RoundTripsCompactAndPretty) {
    const std::vector<int> values{3, 1, 2};
    EXPECT_EQ(JsonArrayHelper::ToJson(values), R"({"Items":[3,1,2]})");
    const std::string pretty = JsonArrayHelper::ToJson(values, true);
    EXPECT_NE(pretty.find("\n    \"Items\""), std::string::npos);
    EXPECT_EQ(JsonArrayHelper::FromJson<int>(pretty), values);
    // An empty array is a valid result: an optional that holds an empty vector, unlike the empty
    // optional for bad input.
    EXPECT_EQ(JsonArrayHelper::FromJson<std::string>(R"({"Items":[]})"), std::vector<std::string>{});
}

TEST(JsonArrayHelper, BadInputGivesNothingAndOneErrorLineNamingTheFault) {
    World world;
    GameWorld::Binding binding(world);
    std::vector<std::string> lines;
    // Copies each line, as a string_view does not own its text.
    world.GetLog().SetSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });

    struct Row {
        std::string json;
        const char* mentions;
    };
    const Row rows[] = {
        {R"({"Items":[1,)", "not JSON"},
        {R"([1,2])", "\"Items\""},
        {R"({"Things":[1]})", "\"Items\""},
        {R"({"Items":{"a":1}})", "\"Items\""},
        {R"({"Items":[1,"two"]})", "Items[1]"},
        {R"({"Items":[)" + std::string(100, '[') + std::string(100, ']') + "]}", "deeper"},
    };
    for (const Row& row : rows) {
        lines.clear();
        // Holds in every build; the log line is checked in development builds only.
        EXPECT_FALSE(JsonArrayHelper::FromJson<int>(row.json).has_value()) << row.json;
#if defined(CROWDRIG_DEV_BUILD)
        // Stops the test here if nothing was logged, since lines[0] below would then not exist.
        ASSERT_EQ(lines.size(), 1u) << row.json;
        EXPECT_NE(lines[0].find(row.mentions), std::string::npos) << lines[0];
#endif
    }
}

} // namespace
} // namespace crowdrig
