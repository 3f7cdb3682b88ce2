/*
 * Stores typed preferences as text in a key-value store, with a one-letter type tag and a colon in
 * front. Getters check the tag and fall back when it does not match; setters replace whatever the
 * key held, whatever its type. Writes share one check that logs failures, since the setters return
 * nothing.
 */
#include "engine/platform/StorePlayerPrefs.h"

#include <fmt/format.h>

#include <charconv>
#include <locale>
#include <sstream>

namespace crowdrig {

// True for a value of any type, so a getter of another type may still return its fallback.
bool StorePlayerPrefs::HasKey(std::string_view key) {
    return _store->Load(key).has_value();
}

int StorePlayerPrefs::GetInt(std::string_view key, int fallback) {
    const std::optional<std::string> text = Tagged(key, 'i');
    int value = 0;
    // "i:42" reads as 42; a number too large for an int gives the fallback.
    if (!text || std::from_chars(text->data(), text->data() + text->size(), value).ec != std::errc{}) {
        return fallback;
    }
    return value;
}

float StorePlayerPrefs::GetFloat(std::string_view key, float fallback) {
    const std::optional<std::string> text = Tagged(key, 'f');
    // Read in the classic locale; std::from_chars for float is missing from the browser's libc++.
    std::istringstream in(text.value_or(std::string{}));
    in.imbue(std::locale::classic());
    float value = 0;
    // The whole text must be one number: "0.5" is accepted, "0.5x" gives the fallback.
    if (!text || !(in >> value) || in.peek() != std::char_traits<char>::eof()) {
        return fallback;
    }
    return value;
}

std::string StorePlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    std::optional<std::string> text = Tagged(key, 's');
    // A stored empty string is returned as such; the fallback is for absent or differently typed
    // values.
    return text ? std::move(*text) : std::string(fallback);
}

void StorePlayerPrefs::SetInt(std::string_view key, int value) {
    Write(key, fmt::format("i:{}", value));
}

// fmt writes the shortest text that reads back to the same float.
void StorePlayerPrefs::SetFloat(std::string_view key, float value) {
    Write(key, fmt::format("f:{}", value));
}

void StorePlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Write(key, fmt::format("s:{}", value));
}

void StorePlayerPrefs::DeleteKey(std::string_view key) {
    Check(_store->Delete(key), key);
}

void StorePlayerPrefs::DeleteAll() {
    Check(_store->DeleteAll(), "all keys");
}

std::optional<std::string> StorePlayerPrefs::Tagged(std::string_view key, char tag) {
    std::optional<std::string> text = _store->Load(key);
    // The size is checked before the two characters are read.
    if (!text || text->size() < 2 || (*text)[0] != tag || (*text)[1] != ':') {
        return std::nullopt;
    }
    // Cuts just the tag, so "s:a:b" gives "a:b".
    return text->substr(2);
}

void StorePlayerPrefs::Write(std::string_view key, const std::string& tagged) {
    Check(_store->Save(key, tagged), key);
}

void StorePlayerPrefs::Check(bool ok, std::string_view what) {
    // The caller is not told, so after a failed write later reads go by what the store still
    // holds.
    if (!ok) {
        _log.Error(fmt::format("PlayerPrefs: cannot write {}: {}", what, _store->LastError()));
    }
}

} // namespace crowdrig
