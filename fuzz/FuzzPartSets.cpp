// The part sets file. No input may crash the reader.
#include "content/vehicle/PartSetsFile.h"
#include "fuzz/FuzzFile.h"

using namespace crowdrig;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = fuzz::WriteInput(fuzz::ScratchFolder(), "PartSets.json", data, size);
    std::vector<std::string> problems;
    PartSetsFile::Read(file, "PartSets.json", problems);
    return 0;
}
