#pragma once
#include "game/core/SingletonBehaviour.h"
#include "game/save/PresetSaveData.h"
#include "game/save/SaveData.h"

#include <optional>
#include <string>
#include <string_view>

namespace crowdrig {

class KeyValueStore;

/// Owns the save record and the presets record for the whole run. Changes stay in memory until
/// the next save: on pause, on quit and at every main-scene reload.
class SaveDataManager final : public SingletonBehaviour<SaveDataManager> {
public:
    static constexpr const char* SaveDataKey = "SaveData";
    static constexpr const char* PresetSaveDataKey = "PresetSaveData";

    SaveData& Data() { return _saveData; }
    PresetSaveData& PresetData() { return _presetSaveData; }

    /// Data = the stored record, or a new one when none is stored. A stored record that cannot
    /// be read is logged, copied to a backup key, and gives the defaults (or, when only some
    /// members are bad, the defaults for those).
    void Load();
    void Save();
    /// Removes the stored record; Data in memory is unchanged.
    void DeleteAll();
    void LoadPresetData();
    void SavePresetData();
    void DeleteAllPresetData();

    /// The key a record unreadable under `key` was copied to most recently, if any this run.
    const std::optional<std::string>& LastBackupKey() const { return _lastBackupKey; }

    void OnCreate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    /// The world's save store; null (logged) when the app installed no platform services.
    KeyValueStore* Store();
    /// Parses the text stored under `key` into a record; keeps unreadable text under a backup key.
    template <class Record> Record ReadStored(std::string_view key);
    void Write(std::string_view key, const nlohmann::json& record);
    void Backup(std::string_view key, const std::string& text, const std::string& reason);

    SaveData _saveData;
    PresetSaveData _presetSaveData;
    std::optional<std::string> _lastBackupKey;
};

} // namespace crowdrig
