#pragma once

namespace crowdrig {

class DataReader;

/// One level's entry; levels carry no tuning of their own yet.
struct LevelInfo {
    void Read(DataReader&) {}
};

} // namespace crowdrig
