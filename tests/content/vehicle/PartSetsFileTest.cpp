#include "BuildAreaFixture.h"

#include <gtest/gtest.h>

namespace crowdrig::test {
namespace {

TEST(PartSetsFile, ShippedSetsAreSound) {
    EXPECT_EQ(CheckPartSets(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets"),
              std::vector<std::string>{});
}

TEST(PartSetsFile, ABrokenFileGivesOneLineNamingTheField) {
    const std::string sound = "\"initialPartsSetArr\": [{\"partsSet\": [\"Cannon\"]}], "
                              "\"initialPartsSetArrCreative\": [{\"partsSet\": [\"Cannon\"]}]";
    struct Case {
        const char* intent;
        std::string json;
        const char* field;
    };
    const Case cases[] = {
        {"syntax error", "{\"tutorialPartsSet\": [", "parts/PartSets.json"},
        {"missing list", "{" + sound + "}", "tutorialPartsSet: missing"},
        {"unknown kind", "{\"tutorialPartsSet\": [\"Cannon\", \"Multi_4\"], " + sound + "}",
         "tutorialPartsSet[1]"},
        {"kind as a number", "{\"tutorialPartsSet\": [4], " + sound + "}", "tutorialPartsSet[0]"},
        {"set without a cannon", "{\"tutorialPartsSet\": [\"Add_1\"], " + sound + "}",
         "at least one \"Cannon\""},
        {"more parts than slots",
         "{\"tutorialPartsSet\": "
         "[\"Cannon\",\"Cannon\",\"Cannon\",\"Cannon\",\"Cannon\",\"Cannon\",\"Cannon\","
         "\"Cannon\",\"Cannon\",\"Cannon\",\"Cannon\",\"Cannon\",\"Cannon\"], " +
             sound + "}",
         "at most 10"},
        {"empty candidate list",
         "{\"tutorialPartsSet\": [\"Cannon\"], \"initialPartsSetArr\": [], \"initialPartsSetArrCreative\": "
         "[{\"partsSet\": [\"Cannon\"]}]}",
         "initialPartsSetArr: expected a non-empty array"},
        {"entry without its list",
         "{\"tutorialPartsSet\": [\"Cannon\"], \"initialPartsSetArr\": [{\"parts\": []}], "
         "\"initialPartsSetArrCreative\": [{\"partsSet\": [\"Cannon\"]}]}",
         "initialPartsSetArr[0]"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = CheckPartSets(PartSetsFolder("broken", c.json));
        ASSERT_EQ(problems.size(), 1u) << c.intent;
        EXPECT_NE(problems[0].find("parts/PartSets.json"), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.field), std::string::npos) << c.intent << ": " << problems[0];
    }
    const std::vector<std::string> missing =
        CheckPartSets(std::filesystem::path(::testing::TempDir()) / "none");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("parts/PartSets.json: cannot be read"), std::string::npos);
}

} // namespace
} // namespace crowdrig::test
