#pragma once

namespace crowdrig {

class SettingsReader;

/// One level's entry; levels carry no tuning of their own yet.
struct LevelInfo {
    void Read(SettingsReader&) {}
};

} // namespace crowdrig
