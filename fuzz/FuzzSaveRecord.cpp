// The save record and the presets record: no input crashes the reader, and a record read back
// writes back equal (what one save writes, the next load reads the same and saves unchanged).
#include "engine/platform/ParseJsonBounded.h"
#include "game/save/PresetSaveData.h"
#include "game/save/SaveData.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace crowdrig;

namespace {

template <class Record> void CheckRoundTrip(const nlohmann::json& stored) {
    std::vector<std::string> problems;
    const nlohmann::json first = Record::FromJson(stored, problems).ToJson();
    const std::string written = first.dump();
    const JsonParseResult reread = ParseJsonBounded(written);
    if (!reread.Ok()) {
        std::fprintf(stderr, "a written record does not parse: %s\n%s\n", reread.error.c_str(),
                     written.c_str());
        std::abort();
    }
    std::vector<std::string> again;
    const std::string second = Record::FromJson(reread.value, again).ToJson().dump();
    if (!again.empty() || second != written) {
        std::fprintf(stderr, "a record read back does not write back equal (%s)\nfirst:  %s\nsecond: %s\n",
                     again.empty() ? "no problem" : again.front().c_str(), written.c_str(), second.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const JsonParseResult parsed =
        ParseJsonBounded(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.Ok() || !parsed.value.is_object()) {
        return 0; // the manager keeps such text aside and starts from the defaults
    }
    CheckRoundTrip<SaveData>(parsed.value);
    CheckRoundTrip<PresetSaveData>(parsed.value);
    return 0;
}
