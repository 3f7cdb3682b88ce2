#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crowdrig {

/// Text records by key, kept on the device between runs. Each save or delete is atomic: after a
/// crash it has happened entirely or not at all.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    /// The value stored under `key`, or none when the key is absent or the store cannot be read
    /// (then LastError says why).
    virtual std::optional<std::string> Load(std::string_view key) = 0;
    /// Stores `value` under `key`, replacing what was there. False on failure (see LastError).
    virtual bool Save(std::string_view key, std::string_view value) = 0;
    /// Removes `key`; removing an absent key succeeds.
    virtual bool Delete(std::string_view key) = 0;
    /// Removes every key.
    virtual bool DeleteAll() = 0;
    virtual std::vector<std::string> Keys() = 0;
    /// Why the last call failed; empty after a call that succeeded, so an old error never
    /// reads as a new one.
    virtual const std::string& LastError() const = 0;

    /// The value under `key`, or `fallback` when there is none.
    std::string LoadOr(std::string_view key, std::string_view fallback) {
        std::optional<std::string> value = Load(key);
        return value ? std::move(*value) : std::string(fallback);
    }
};

} // namespace crowdrig
