// Battle contents and their sets: the input is a battle content file, or (first byte odd) the
// content sets file beside the shipped contents. No input may crash the reader.
#include "content/battle/BattleLayoutReader.h"
#include "fuzz/FuzzFile.h"

using namespace crowdrig;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::filesystem::path& assets = fuzz::AssetsCopy();
    const std::filesystem::path folder = assets / BattleLayoutReader::CONTENTS_FOLDER;
    if (data[0] % 2 == 0) {
        const std::filesystem::path file =
            fuzz::WriteInput(fuzz::ScratchFolder(), "Fuzzed.json", data + 1, size - 1);
        BattleContentPlan plan;
        std::vector<std::string> problems;
        BattleLayoutReader(assets).ReadContent(file, plan, problems);
        return 0;
    }
    const std::filesystem::path sets =
        std::filesystem::path(BattleLayoutReader::CONTENTS_FOLDER) / BattleLayoutReader::SETS_FILE;
    fuzz::WriteInput(assets, sets, data + 1, size - 1);
    BattleLayoutReader(assets).ReadAll();
    std::filesystem::copy_file(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets" / sets, assets / sets,
                               std::filesystem::copy_options::overwrite_existing);
    return 0;
}
