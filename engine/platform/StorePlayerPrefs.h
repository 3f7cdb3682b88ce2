#pragma once
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/PlayerPrefs.h"

#include <memory>

namespace crowdrig {

/// Preferences kept in a key-value store, each value as text tagged with its type ("i:3",
/// "f:0.5", "s:English"). Each set is written at once; a failed write is logged.
class StorePlayerPrefs final : public PlayerPrefs {
public:
    StorePlayerPrefs(std::unique_ptr<KeyValueStore> store, const Log& log)
        : _store(std::move(store)), _log(log) {}

    bool HasKey(std::string_view key) override;
    int GetInt(std::string_view key, int fallback = 0) override;
    float GetFloat(std::string_view key, float fallback = 0) override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

private:
    /// The stored text after the tag when the tag matches `tag`.
    std::optional<std::string> Tagged(std::string_view key, char tag);
    void Write(std::string_view key, const std::string& tagged);
    void Check(bool ok, std::string_view what);

    std::unique_ptr<KeyValueStore> _store;
    const Log& _log;
};

} // namespace crowdrig
