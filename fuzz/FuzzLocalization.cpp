// Localization: the input is a language's term table, or (first byte odd) the list of enabled
// languages beside the shipped tables. No input may crash the loader.
#include "engine/core/Log.h"
#include "engine/platform/FileLocalization.h"
#include "fuzz/FuzzFile.h"

using namespace crowdrig;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::filesystem::path folder = fuzz::AssetsCopy() / "localization";
    const char* name = data[0] % 2 == 0 ? "French.json" : "Languages.json";
    fuzz::WriteInput(folder, name, data + 1, size - 1);
    static const Log quiet = [] {
        Log log;
        log.SetSink([](LogLevel, std::string_view) {});
        return log;
    }();
    std::string error;
    if (auto localization = FileLocalization::Load(folder, quiet, error)) {
        localization->SetCurrentLanguage("French");
        localization->GetTerm("Generic/Level");
    }
    std::filesystem::copy_file(std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets/localization" / name,
                               folder / name, std::filesystem::copy_options::overwrite_existing);
    return 0;
}
