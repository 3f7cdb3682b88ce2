#pragma once
#include "engine/platform/KeyValueStore.h"

#include <map>

namespace crowdrig {

/// In-memory store for tests: keeps values in a map, writes every call into a journal
/// ("save SaveData", "delete SaveData", ...) and can be told to fail reads or writes.
class RecordingKeyValueStore final : public KeyValueStore {
public:
    std::optional<std::string> Load(std::string_view key) override;
    bool Save(std::string_view key, std::string_view value) override;
    bool Delete(std::string_view key) override;
    bool DeleteAll() override;
    std::vector<std::string> Keys() override;
    const std::string& LastError() const override { return _lastError; }

    /// While set, saves and deletes fail and leave the values unchanged.
    void SetFailWrites(bool fail) { _failWrites = fail; }
    /// While set, loads fail as a store with an I/O error does.
    void SetFailReads(bool fail) { _failReads = fail; }
    const std::vector<std::string>& Journal() const { return _journal; }
    void ClearJournal() { _journal.clear(); }
    const std::map<std::string, std::string, std::less<>>& Values() const { return _values; }

private:
    bool RefuseWrite();

    std::map<std::string, std::string, std::less<>> _values;
    std::vector<std::string> _journal;
    std::string _lastError;
    bool _failWrites = false;
    bool _failReads = false;
};

} // namespace crowdrig
