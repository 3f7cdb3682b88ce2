/*
 * Runs the part-set checker on the shipped data and on files broken in one way each, and compares
 * its whole answer. The checker returns one line per problem, made up of the file, the field, what
 * is wrong, what was found and what was expected; an empty list means the data is sound.
 */
#include "BuildAreaFixture.h"

#include <gtest/gtest.h>

namespace crowdrig::test {
namespace {

TEST(PartSetsFile, ShippedSetsAreSound) {
    // Reads the real assets, so a bad edit to the shipped sets fails here without any change to
    // the code.
    EXPECT_EQ(CheckPartSets(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets"),
              std::vector<std::string>{});
}

TEST(PartSetsFile, ABrokenFileGivesOneLineNamingTheField) {
    // The two lists that most cases leave intact, so that tutorialPartsSet is the one field at
    // fault and a single line is expected.
    const std::string sound = "\"initialPartsSetArr\": [{\"partsSet\": [\"Cannon\"]}], "
                              "\"initialPartsSetArrCreative\": [{\"partsSet\": [\"Cannon\"]}]";
    struct Case {
        const char* intent;
        std::string json;
        const char* line; // the one problem line
    };
    // The wording is compared exactly, so a changed message needs a change here. Columns count
    // from 1: the cut-off text is 22 characters long, so its end is reported at column 23. Entries
    // count from 0, so the second kind is [1]. In the last case the entry has the key parts where
    // partsSet is expected, and only the missing list is reported, not the unknown key.
    const Case cases[] = {
        {"syntax error", "{\"tutorialPartsSet\": [",
         "parts/PartSets.json: (file): malformed JSON at line 1, column 23 (found unexpected end of input, "
         "expected '[', '{', or a literal)"},
        {"missing list", "{" + sound + "}",
         "parts/PartSets.json: tutorialPartsSet: missing (found nothing, expected a list of 1 to 10 "
         "entries)"},
        {"unknown kind", "{\"tutorialPartsSet\": [\"Cannon\", \"Multi_4\"], " + sound + "}",
         "parts/PartSets.json: tutorialPartsSet[1]: unknown name (found string \"Multi_4\", expected one of "
         "\"Add_1\", \"Multi_2\", \"Multi_3\", \"Multi_5\", \"Cannon\")"},
        {"kind as a number", "{\"tutorialPartsSet\": [4], " + sound + "}",
         "parts/PartSets.json: tutorialPartsSet[0]: wrong type (found number 4, expected one of \"Add_1\", "
         "\"Multi_2\", \"Multi_3\", \"Multi_5\", \"Cannon\")"},
        {"set without a cannon", "{\"tutorialPartsSet\": [\"Add_1\"], " + sound + "}",
         "parts/PartSets.json: tutorialPartsSet: no cannon (found array [\"Add_1\"], expected at least one "
         "\"Cannon\")"},
        {"more parts than slots",
         "{\"tutorialPartsSet\": "
         "[\"Cannon\",\"Cannon\",\"Cannon\",\"Cannon\",\"Cannon\",\"Cannon\",\"Cannon\",\"Cannon\","
         "\"Cannon\",\"Cannon\",\"Cannon\",\"Cannon\",\"Cannon\"], " +
             sound + "}",
         "parts/PartSets.json: tutorialPartsSet: too many entries (found 13 entries, expected a list of 1 to "
         "10 entries)"},
        {"empty candidate list",
         "{\"tutorialPartsSet\": [\"Cannon\"], \"initialPartsSetArr\": [], \"initialPartsSetArrCreative\": "
         "[{\"partsSet\": [\"Cannon\"]}]}",
         "parts/PartSets.json: initialPartsSetArr: too few entries (found 0 entries, expected a list of 1 to "
         "1000 entries)"},
        {"entry without its list",
         "{\"tutorialPartsSet\": [\"Cannon\"], \"initialPartsSetArr\": [{\"parts\": []}], "
         "\"initialPartsSetArrCreative\": [{\"partsSet\": [\"Cannon\"]}]}",
         "parts/PartSets.json: initialPartsSetArr[0].partsSet: missing (found nothing, expected a list of 1 "
         "to 10 entries)"},
    };
    for (const Case& c : cases) {
        // Comparing whole lists also rules out follow-up lines, such as a second complaint about
        // the same field.
        EXPECT_EQ(CheckPartSets(PartSetsFolder("broken", c.json)), std::vector<std::string>{c.line})
            << c.intent;
    }
    // A folder without the file gives a problem line of the same shape, not an exception or an
    // empty list that would pass for sound data.
    EXPECT_EQ(CheckPartSets(std::filesystem::path(::testing::TempDir()) / "none"),
              std::vector<std::string>{
                  "parts/PartSets.json: (file): missing (found nothing, expected a readable data file)"});
}

} // namespace
} // namespace crowdrig::test
