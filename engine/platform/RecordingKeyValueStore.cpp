/*
 * Serves the key-value calls from an in-memory map. Loads, saves and deletes are journaled before
 * the failure switches are looked at, so refused calls show up in the journal too. The same calls
 * reset the last error first, so it describes the latest of them.
 */
#include "engine/platform/RecordingKeyValueStore.h"

namespace crowdrig {

std::optional<std::string> RecordingKeyValueStore::Load(std::string_view key) {
    _journal.push_back("load " + std::string(key));
    _lastError.clear();
    if (_failReads) {
        _lastError = "reads refused by the test";
        return std::nullopt;
    }
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool RecordingKeyValueStore::Save(std::string_view key, std::string_view value) {
    _journal.push_back("save " + std::string(key));
    if (RefuseWrite()) {
        return false;
    }
    _values.insert_or_assign(std::string(key), std::string(value));
    return true;
}

bool RecordingKeyValueStore::Delete(std::string_view key) {
    _journal.push_back("delete " + std::string(key));
    if (RefuseWrite()) {
        return false;
    }
    // An absent key is not an error: the delete still returns true.
    if (const auto found = _values.find(key); found != _values.end()) {
        _values.erase(found);
    }
    return true;
}

bool RecordingKeyValueStore::DeleteAll() {
    _journal.push_back("delete all");
    if (RefuseWrite()) {
        return false;
    }
    _values.clear();
    return true;
}

// Comes out in key order because the map is sorted; neither journaled nor refused.
std::vector<std::string> RecordingKeyValueStore::Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : _values) {
        keys.push_back(key);
    }
    return keys;
}

bool RecordingKeyValueStore::RefuseWrite() {
    _lastError.clear();
    if (_failWrites) {
        _lastError = "writes refused by the test";
    }
    return _failWrites;
}

} // namespace crowdrig
