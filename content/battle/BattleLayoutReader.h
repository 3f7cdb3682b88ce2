#pragma once
#include "content/battle/BattlePropPlan.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace crowdrig {

/// The six content name lists of one content set, as written.
struct BattleContentSetPlan {
    std::vector<std::string> battleContents;
    std::vector<std::string> battleContentsTutorial;
    std::vector<std::string> bossBattleContents;
    std::vector<std::string> bossBattleContentsTutorial;
    std::vector<std::string> battleContentsCreative;
    std::vector<std::string> bossBattleContentsCreative;
};

/// What the layouts folder holds once read: the sound contents, the sound sets, and one line per
/// problem.
struct BattleLayouts {
    std::vector<BattleContentPlan> contents;
    std::map<std::string, BattleContentSetPlan> sets;
    std::vector<std::string> problems;
};

/// Reads and checks the battle layouts under `assetsDir`/levels/contents (format in
/// BattleContentLayout.h). Never throws; a broken file is left out whole.
class BattleLayoutReader final {
public:
    static constexpr const char* CONTENTS_FOLDER = "levels/contents";
    static constexpr const char* SETS_FILE = "ContentSets.json";

    explicit BattleLayoutReader(std::filesystem::path assetsDir) : _assetsDir(std::move(assetsDir)) {}
    /// Extra template names a prop may use (those registered in a world); without it only the
    /// battle prop kinds, the enemies and the coin are known.
    void SetTemplateLookup(std::function<bool(std::string_view)> lookup) { _lookup = std::move(lookup); }

    BattleLayouts ReadAll() const;
    /// One content file; false with problems added when it is not sound.
    bool ReadContent(const std::filesystem::path& file, BattleContentPlan& out,
                     std::vector<std::string>& problems) const;

private:
    bool IsKnownTemplate(std::string_view name) const;
    void ReadSets(const std::filesystem::path& file, const std::vector<std::string>& allContentNames,
                  BattleLayouts& out) const;

    std::filesystem::path _assetsDir;
    std::function<bool(std::string_view)> _lookup;
};

} // namespace crowdrig
