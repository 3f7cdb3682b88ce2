#include "game/save/SaveDataManager.h"

#include "engine/platform/ParseJsonBounded.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/Logger.h"

#include <fmt/format.h>

namespace crowdrig {

namespace {

// Enough for a backup per unreadable load for the lifetime of any device.
constexpr int MAX_BACKUPS = 1000;

} // namespace

void SaveDataManager::OnCreate() {
    SingletonBehaviour<SaveDataManager>::OnCreate();
    if (IsDuplicate()) {
        return;
    }
    Load();
}

void SaveDataManager::OnApplicationPause(bool paused) {
    if (paused) {
        Save();
    }
}

void SaveDataManager::OnApplicationQuit() {
    Save();
    if (_unsaved) {
        Logger::Error("SaveDataManager: quitting with unsaved progress; it is lost");
    }
}

void SaveDataManager::Load() {
    Logger::Info("SaveDataManager: Load Data");
    _saveData = ReadStored<SaveData>(SaveDataKey);
}

void SaveDataManager::Save() {
    Logger::Info("SaveDataManager: Save Data");
    // A failed save stays unsaved until a later save point manages it.
    _unsaved = !Write(SaveDataKey, _saveData.ToJson());
}

void SaveDataManager::DeleteAll() {
    Logger::Info("SaveDataManager: Delete Data");
    if (KeyValueStore* store = Store(); store != nullptr && !store->Delete(SaveDataKey)) {
        Logger::Error(
            fmt::format("SaveDataManager: cannot delete \"{}\": {}", SaveDataKey, store->LastError()));
    }
}

void SaveDataManager::LoadPresetData() {
    Logger::Info("SaveDataManager: Load Preset Data");
    _presetSaveData = ReadStored<PresetSaveData>(PresetSaveDataKey);
}

void SaveDataManager::SavePresetData() {
    Logger::Info("SaveDataManager: Save Preset Data");
    Write(PresetSaveDataKey, _presetSaveData.ToJson());
}

void SaveDataManager::DeleteAllPresetData() {
    Logger::Info("SaveDataManager: Delete All Preset Data");
    if (KeyValueStore* store = Store(); store != nullptr && !store->Delete(PresetSaveDataKey)) {
        Logger::Error(
            fmt::format("SaveDataManager: cannot delete \"{}\": {}", PresetSaveDataKey, store->LastError()));
    }
}

KeyValueStore* SaveDataManager::Store() {
    if (auto* services = GetWorld().GetSystem<PlatformServices>()) {
        return &services->SaveStore();
    }
    Logger::Error("SaveDataManager: no save store installed; records stay in memory only");
    return nullptr;
}

template <class Record> Record SaveDataManager::ReadStored(std::string_view key) {
    KeyValueStore* store = Store();
    const std::optional<std::string> text = store ? store->Load(key) : std::nullopt;
    if (!text && store != nullptr && !store->LastError().empty()) {
        Logger::Error(fmt::format("SaveDataManager: cannot read \"{}\": {}; it will not be saved over", key,
                                  store->LastError()));
        _unreadKeys.emplace(key);
        return Record{};
    }
    if (const auto unread = _unreadKeys.find(key); unread != _unreadKeys.end()) {
        _unreadKeys.erase(unread); // read now, or truly absent
    }
    if (!text) {
        return Record{};
    }
    JsonParseResult parsed = ParseJsonBounded(*text);
    if (!parsed.Ok()) {
        Backup(key, *text, parsed.error);
        return Record{};
    }
    std::vector<std::string> problems;
    Record record = Record::FromJson(parsed.value, problems);
    if (!problems.empty()) {
        std::string reason = problems.front();
        for (size_t i = 1; i < problems.size(); ++i) {
            reason += "; " + problems[i];
        }
        Backup(key, *text, reason);
    }
    return record;
}

bool SaveDataManager::Write(std::string_view key, const nlohmann::json& record) {
    KeyValueStore* store = Store();
    if (store == nullptr) {
        return false;
    }
    if (_unreadKeys.contains(key)) {
        Logger::Error(fmt::format(
            "SaveDataManager: not saving \"{}\": the stored record could not be read and would be lost",
            key));
        return false;
    }
    if (!store->Save(key, record.dump())) {
        Logger::Error(fmt::format("SaveDataManager: cannot save \"{}\": {}; will try again at the next save",
                                  key, store->LastError()));
        return false;
    }
    return true;
}

void SaveDataManager::Backup(std::string_view key, const std::string& text, const std::string& reason) {
    KeyValueStore& store = *Store();
    // Never overwrite an earlier backup: each one may be the only copy of some progress.
    for (int i = 1; i <= MAX_BACKUPS; ++i) {
        std::string backupKey = fmt::format("{}.Unreadable{}", key, i);
        if (store.Load(backupKey)) {
            continue;
        }
        if (store.Save(backupKey, text)) {
            Logger::Error(fmt::format("SaveDataManager: stored \"{}\" is unreadable ({}); kept it as \"{}\"",
                                      key, reason, backupKey));
            _lastBackupKey = std::move(backupKey);
        } else {
            Logger::Error(
                fmt::format("SaveDataManager: stored \"{}\" is unreadable ({}) and cannot be backed up: {}",
                            key, reason, store.LastError()));
        }
        return;
    }
    Logger::Error(
        fmt::format("SaveDataManager: stored \"{}\" is unreadable ({}); no backup slot left", key, reason));
}

} // namespace crowdrig
