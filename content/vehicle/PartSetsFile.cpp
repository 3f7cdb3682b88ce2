/*
 * Reads the supplies of vehicle parts from a data file and checks them. Read goes through the
 * three fields in turn and collects problems instead of stopping at the first, so one run shows
 * what is wrong across the whole file. Only a file without problems yields sets.
 */
#include "content/vehicle/PartSetsFile.h"

#include "engine/data/DataFile.h"

#include <algorithm>
#include <array>

namespace crowdrig {

namespace {

/// One set per level would already be a long game; more is a slip.
constexpr size_t MAX_SETS = 1000;

/// The part kinds as the file spells them, in the game's own words.
std::span<const DataEnumName<VehiclePartsType>> KindNames() {
    // Built on the first call and static because the returned span only points at it; a local
    // array would be gone by the time the reader looks a name up.
    static const std::array<DataEnumName<VehiclePartsType>, 5> names = [] {
        std::array<DataEnumName<VehiclePartsType>, 5> table{};
        const VehiclePartsType kinds[] = {VehiclePartsType::Add_1, VehiclePartsType::Multi_2,
                                          VehiclePartsType::Multi_3, VehiclePartsType::Multi_5,
                                          VehiclePartsType::Cannon};
        for (size_t i = 0; i < table.size(); ++i) {
            table[i] = {VehiclePartsTypeName(kinds[i]), kinds[i]};
        }
        return table;
    }();
    return names;
}

/// One supply: part kinds that fit the supply row, with a cannon among them.
void ReadSet(DataReader& parent, DataKey key, std::vector<VehiclePartsType>& out) {
    DataReader list = parent.List(key, 1, PartSetsFile::MAX_PARTS);
    // The cannon check below runs only if no entry failed. Otherwise a misspelt cannon would be
    // reported twice, once as an unknown name and once as missing.
    const size_t before = list.ProblemCount();
    for (size_t i = 0; i < list.Size(); ++i) {
        VehiclePartsType kind{};
        if (list.EnumName(i, kind, KindNames())) {
            out.push_back(kind);
        }
    }
    if (list.Valid() && list.ProblemCount() == before &&
        std::find(out.begin(), out.end(), VehiclePartsType::Cannon) == out.end()) {
        parent.Problem(key, "no cannon", "at least one \"Cannon\"");
    }
}

void ReadSets(DataReader& root, const char* field, std::vector<VehiclePartsSet>& out) {
    DataReader list = root.List(field, 1, MAX_SETS);
    for (size_t i = 0; i < list.Size(); ++i) {
        VehiclePartsSet set;
        if (DataReader entry = list.Object(i); entry.Valid()) {
            ReadSet(entry, "partsSet", set.partsSet);
        }
        // A broken entry still adds an empty set. That does no harm, as its problem makes Read
        // return nothing.
        out.push_back(std::move(set));
    }
}

} // namespace

std::optional<PartSets> PartSetsFile::Read(const std::filesystem::path& file, const std::string& shownName,
                                           std::vector<std::string>& problems) {
    DataFile data(file, shownName, problems);
    PartSets sets;
    ReadSet(data.Root(), "tutorialPartsSet", sets.tutorialPartsSet);
    ReadSets(data.Root(), "initialPartsSetArr", sets.initialPartsSetArr);
    ReadSets(data.Root(), "initialPartsSetArrCreative", sets.initialPartsSetArrCreative);
    if (!data.Ok()) {
        return std::nullopt;
    }
    return sets;
}

} // namespace crowdrig
