// Stage layouts and the stage list: the input is a stage layout, or (first byte odd) the stage
// list, checked with the shipped stages and content sets. No input may crash the check.
#include "content/stage/StageContent.h"
#include "content/stage/StageLayout.h"
#include "fuzz/FuzzFile.h"

using namespace crowdrig;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::filesystem::path& assets = fuzz::AssetsCopy();
    std::vector<std::string> problems;
    if (data[0] % 2 == 0) {
        const std::filesystem::path file =
            fuzz::WriteInput(fuzz::ScratchFolder(), "Fuzzed.json", data + 1, size - 1);
        ReadStageLayout(file, "Fuzzed.json", problems);
        return 0;
    }
    fuzz::WriteInput(assets, STAGE_LIST_FILE, data + 1, size - 1);
    CheckStageLayouts(assets);
    std::filesystem::copy_file(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets" / STAGE_LIST_FILE,
                               assets / STAGE_LIST_FILE, std::filesystem::copy_options::overwrite_existing);
    return 0;
}
