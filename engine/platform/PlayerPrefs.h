#pragma once
#include <string>
#include <string_view>

namespace crowdrig {

/// Small typed preferences (language, volume, tool switches) apart from the save records; the
/// debug reset clears them all.
class PlayerPrefs {
public:
    virtual ~PlayerPrefs() = default;

    virtual bool HasKey(std::string_view key) = 0;
    /// The stored int, or `fallback` when absent or stored as another type.
    virtual int GetInt(std::string_view key, int fallback = 0) = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0) = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
};

} // namespace crowdrig
