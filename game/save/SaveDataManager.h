#pragma once
#include "game/core/SingletonBehaviour.h"
#include "game/save/PresetSaveData.h"
#include "game/save/SaveData.h"

#include <optional>
#include <set>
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
    /// True while progress in memory is not in the store: the last save failed or was refused.
    bool HasUnsavedProgress() const { return _unsaved; }

    void OnCreate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    /// The world's save store; null (logged) when the app installed no platform services.
    KeyValueStore* Store();
    /// Parses the text stored under `key` into a record; keeps unreadable text under a backup key.
    /// When the store itself fails, the key is marked unread so no save writes over it.
    template <class Record> Record ReadStored(std::string_view key);
    /// False when the store refused or failed; a key whose record could not be read is not written.
    bool Write(std::string_view key, const nlohmann::json& record);
    void Backup(std::string_view key, const std::string& text, const std::string& reason);

    SaveData _saveData;
    PresetSaveData _presetSaveData;
    std::optional<std::string> _lastBackupKey;
    /// Keys whose stored record the store could not read (an I/O error, a busy file): saving the
    /// defaults over them would lose real progress.
    std::set<std::string, std::less<>> _unreadKeys;
    bool _unsaved = false;
};

} // namespace crowdrig
