#include "game/settings/CountrySetting.h"

#include <cassert>

namespace crowdrig {

std::optional<CountrySetting> CountrySetting::Load(const SettingsFolder& folder,
                                                   std::vector<std::string>& problems) {
    return folder.Load<CountrySetting>(PATH, problems);
}

void CountrySetting::Read(DataReader& reader) {
    reader.Records("_countries", Countries, 1);
}

const CountryInfo& CountrySetting::GetRandomInfo(Random& random) const {
    assert(!Countries.empty() && "CountrySetting has no countries: the loader should have refused it");
    return Countries[static_cast<size_t>(random.Range(0, static_cast<int>(Countries.size())))];
}

} // namespace crowdrig
