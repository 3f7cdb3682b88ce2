#pragma once
#include "engine/input/PointerEvent.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace crowdrig {

/// Writes an input recording as it is played. Each frame is flushed, so a crash keeps every
/// frame before it.
class InputRecorder final {
public:
    /// Null with `error` set when the file cannot be written.
    static std::unique_ptr<InputRecorder> Create(const std::filesystem::path& file, uint64_t seed,
                                                 Vec2 screen, std::string& error);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// The stored record the play starts from, before the first frame; one line of text.
    void StartRecord(const std::string& text);
    void Frame(float deltaTime, const std::vector<PointerEvent>& events);
    /// False once a write failed; the error says why (reported once by the caller).
    bool Ok() const { return _error.empty(); }
    const std::string& Error() const { return _error; }

private:
    InputRecorder(std::FILE* file, std::filesystem::path path) : _file(file), _path(std::move(path)) {}

    std::FILE* _file;
    std::filesystem::path _path;
    std::string _error;
};

} // namespace crowdrig
