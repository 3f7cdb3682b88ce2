/*
 * Checks how typed reads from a JSON text fill a record and how each failure becomes one line in a
 * list of problems. ReadSample parses a string into a DataFile, and Sample::Read then pulls the
 * fields through the file's root reader, which adds to the same list. With derives texts from the
 * one good record by changing a single member. The later tests drive the reader directly: a file
 * that does not exist, a level of the wrong kind, nested paths and a problem raised by the caller.
 */
#include "engine/data/DataFile.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace crowdrig {
namespace {

enum class Shape { Grid, Wedge };
// The order here is the order in which the message for an unknown name lists the choices.
constexpr std::array<DataEnumName<Shape>, 2> SHAPES{{{"Grid", Shape::Grid}, {"Wedge", Shape::Wedge}}};

/// The fields of a small record as a loader reads them.
struct Sample {
    int32_t rows = 0;
    float width = 0;
    bool boss = false;
    std::string name;
    Shape shape = Shape::Grid;
    int32_t kind = 0;
    Vec3 at{0};
    std::vector<int32_t> costs;

    void Read(DataReader& r) {
        // "note" is on the list though nothing below reads it. The unknown-field message repeats
        // these names in this order, so a change here must be made in that expected text too.
        r.OnlyFields({"rows", "width", "boss", "name", "shape", "kind", "at", "costs", "note"});
        r.Int("rows", rows, DataRange{1, 100});
        // The third value makes the lower bound exclusive: 0 is refused, and the message says
        // "above 0, at most 10".
        r.Float("width", width, DataRange{0, 10, true});
        r.Bool("boss", boss);
        // The flag refuses an empty string, which is reported as "empty" and not as missing.
        r.Text("name", name, true);
        r.EnumName<Shape>("shape", shape, SHAPES);
        // 3 is the number of values, so 0 to 2 are valid: the good record's 2 is read and 3 is
        // refused.
        r.EnumIndex("kind", kind, 3);
        // The limit holds for each coordinate in both directions, hence "within ±100" in the
        // message.
        r.Point("at", at, 100);
        r.IntList("costs", costs);
    }
};

constexpr const char* SOUND = R"({"rows": 3, "width": 2.5, "boss": true, "name": "A", "shape": "Wedge",
    "kind": 2, "at": [1, 2, 3], "costs": [5, 6]})";

std::vector<std::string> ReadSample(const std::string& text, Sample& out) {
    std::vector<std::string> problems;
    // The second argument is only the name that opens every problem line; the content comes from
    // `text`.
    DataFile file = DataFile::FromText(text, "levels/A.json", problems);
    // Without a usable root the reads are skipped, so the list holds just what parsing put there.
    if (file.Root().Valid()) {
        out.Read(file.Root());
    }
    // Asked after the reads, so Ok() has to reflect problems found by the readers as well as those
    // found by parsing.
    EXPECT_EQ(file.Ok(), problems.empty());
    return problems;
}

/// The sound record with one member replaced (or removed when `value` is empty).
std::string With(const std::string& field, const std::string& value) {
    // Parsed afresh on every call, so a change made for one case does not leak into the next.
    nlohmann::json j = nlohmann::json::parse(SOUND);
    if (value.empty()) {
        j.erase(field);
    } else {
        // `value` is JSON text, so a string has to bring its own quotes. Assigning also adds a
        // member that is not there yet: "rowz" joins an intact "rows", and the unknown field is
        // the only problem.
        j[field] = nlohmann::json::parse(value);
    }
    return j.dump();
}

TEST(DataReader, ASoundRecordIsReadWhole) {
    Sample sample;
    EXPECT_EQ(ReadSample(SOUND, sample), std::vector<std::string>{});
    EXPECT_EQ(sample.rows, 3);
    EXPECT_EQ(sample.width, 2.5f);
    EXPECT_TRUE(sample.boss);
    EXPECT_EQ(sample.shape, Shape::Wedge);
    EXPECT_EQ(sample.kind, 2);
    EXPECT_EQ(sample.at, Vec3(1, 2, 3));
    EXPECT_EQ(sample.costs, (std::vector<int32_t>{5, 6}));
}

TEST(DataReader, EachBadFieldIsOneLineNamingFileFieldFoundAndExpected) {
    struct Case {
        const char* intent;
        std::string text;
        const char* line; // the whole problem line
    };
    // Two of the numbers are easy to get wrong. In the malformed text the second line is a space,
    // "width" in quotes, a colon, a space and the brace, which puts the brace in column 11.
    // 4294967297 is 2^32 + 1: cut to 32 bits it would become 1, which lies within 1 to 100 and
    // would pass unnoticed.
    const Case cases[] = {
        {"malformed JSON names line and column", "{\"rows\": 3,\n \"width\": }",
         "levels/A.json: (file): malformed JSON at line 2, column 11 (found unexpected '}', expected '[', "
         "'{', or a literal)"},
        {"the top is no object", "[1]",
         "levels/A.json: (top): wrong type (found array [1], expected an object)"},
        {"a required field is missing", With("rows", ""),
         "levels/A.json: rows: missing (found nothing, expected a whole number from 1 to 100)"},
        {"wrong type", With("boss", "\"yes\""),
         "levels/A.json: boss: wrong type (found string \"yes\", expected true or false)"},
        {"a fraction where a whole number belongs", With("rows", "2.5"),
         "levels/A.json: rows: wrong type (found number 2.5, expected a whole number from 1 to 100)"},
        {"out of range", With("rows", "0"),
         "levels/A.json: rows: out of range (found number 0, expected a whole number from 1 to 100)"},
        {"beyond 32 bits is out of range, not wrapped", With("rows", "4294967297"),
         "levels/A.json: rows: out of range (found number 4294967297, expected a whole number from 1 to "
         "100)"},
        {"an exclusive lower bound", With("width", "0"),
         "levels/A.json: width: out of range (found number 0, expected a number above 0, at most 10)"},
        {"an unknown enumeration name", With("shape", "\"Hex\""),
         "levels/A.json: shape: unknown name (found string \"Hex\", expected one of \"Grid\", \"Wedge\")"},
        {"an enumeration number past the table", With("kind", "3"),
         "levels/A.json: kind: unknown value (found number 3, expected one of the values 0 to 2)"},
        {"an empty name", With("name", "\"\""),
         "levels/A.json: name: empty (found string \"\", expected a non-empty text)"},
        {"a point of two numbers", With("at", "[1, 2]"),
         "levels/A.json: at: wrong type (found array [1,2], expected [x, y, z] of numbers within ±100)"},
        {"a list entry names its index", With("costs", "[5, \"six\"]"),
         "levels/A.json: costs[1]: wrong type (found string \"six\", expected a whole number that fits 32 "
         "bits)"},
        {"an unknown field", With("rowz", "3"),
         "levels/A.json: rowz: unknown field (found number 3, expected one of \"rows\", \"width\", \"boss\", "
         "\"name\", \"shape\", \"kind\", \"at\", \"costs\", \"note\")"},
    };
    for (const Case& c : cases) {
        Sample sample;
        // Comparing with a list of one line also fails a case that reports its fault twice or
        // reports a second one.
        EXPECT_EQ(ReadSample(c.text, sample), std::vector<std::string>{c.line}) << c.intent;
    }
}

TEST(DataReader, AMissingFileIsOneLineAndReadsNothing) {
    std::vector<std::string> problems;
    // The path that is opened and the name that is reported are separate; the message shows only
    // the second.
    DataFile file(std::filesystem::path(::testing::TempDir()) / "no-such-file.json", "settings/X.json",
                  problems);
    EXPECT_TRUE(file.Missing());
    // Starts as true so that a reader writing a default false would be noticed.
    bool value = true;
    EXPECT_FALSE(file.Root().Bool("flag", value));
    EXPECT_TRUE(value) << "left alone";
    EXPECT_EQ(problems,
              std::vector<std::string>{
                  "settings/X.json: (file): missing (found nothing, expected a readable data file)"});
}

TEST(DataReader, ABadLevelIsReportedOnceAndTheRestOfTheFileStillRead) {
    std::vector<std::string> problems;
    DataFile file = DataFile::FromText(
        std::string_view(R"({"area": 5, "list": [1], "sets": {"b": 1, "a": 2}, "ok": true})"), "A.json",
        problems);
    DataReader& root = file.Root();
    int32_t ignored = 0;
    // 5 is no object, yet the call still returns a reader. That reader answers false to every read
    // tried here and adds no line of its own.
    DataReader area = root.Object("area");
    EXPECT_FALSE(area.Int("rows", ignored)) << "nothing below a bad level is reported again";
    // One entry is fewer than the minimum of 2, so the whole list is refused and reported.
    EXPECT_FALSE(root.List("list", 2, 4).Valid());
    bool ok = false;
    EXPECT_TRUE(root.Bool("ok", ok));
    EXPECT_TRUE(ok);
    // The names come back sorted, although the text has "b" before "a".
    EXPECT_EQ(root.Object("sets").Names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "A.json: area: wrong type (found number 5, expected an object)",
                  "A.json: list: too few entries (found 1 entry, expected a list of 2 to 4 entries)",
              }));
}

TEST(DataReader, NestedPathsAndCallerRulesUseTheSameForm) {
    std::vector<std::string> problems;
    DataFile file = DataFile::FromText(
        std::string_view(R"({"items": [{"sky": {"r": 0, "g": 2, "b": 0, "a": 1}, "min": 5, "max": 4}]})"),
        "B.json", problems);
    // The typed zero asks for an entry by index, where the other calls to Object pass a field
    // name. The index becomes the "items[0]" part of the path.
    DataReader item = file.Root().List("items").Object(size_t{0});
    // Only "g" is bad, with 2 outside 0 to 1. Starting from white shows whether "r" or "b", both 0
    // in the text, were written before the fault was found.
    Color sky = COLOR_WHITE;
    EXPECT_FALSE(item.ColorRgba("sky", sky));
    EXPECT_EQ(sky, COLOR_WHITE) << "a colour is taken whole or not at all";
    // The rule between two fields is the caller's: max 4 lies below min 5. The caller gives the
    // fault and the expectation, while the reader adds the file, the path and the value found.
    item.Problem("max", "below the minimum", "a number not below min (5)");
    EXPECT_EQ(
        problems,
        (std::vector<std::string>{
            "B.json: items[0].sky.g: out of range (found number 2, expected a number from 0 to 1)",
            "B.json: items[0].max: below the minimum (found number 4, expected a number not below min (5))",
        }));
}

} // namespace
} // namespace crowdrig
