/*
 * Writes a recording as text: a three-line header from Create, an optional start record, then one
 * line for each frame, through a C file handle that the object owns and closes. Once _error is
 * set, Frame writes nothing more. StartRecord must come before the first Frame, because
 * InputRecording::Read refuses it later.
 */
#include "engine/input/InputRecorder.h"

#include <cerrno>
#include <cstring>

namespace crowdrig {

std::unique_ptr<InputRecorder> InputRecorder::Create(const std::filesystem::path& file, uint64_t seed,
                                                     Vec2 screen, std::string& error) {
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (out == nullptr) {
        error = "cannot write the input recording " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    std::fprintf(out, "crowdrig-input 1\nseed %llu\nscreen %a %a\n", static_cast<unsigned long long>(seed),
                 static_cast<double>(screen.x), static_cast<double>(screen.y));
    std::fflush(out);
    return std::unique_ptr<InputRecorder>(new InputRecorder(out, file));
}

InputRecorder::~InputRecorder() {
    std::fclose(_file);
}

void InputRecorder::StartRecord(const std::string& text) {
    // A line break would make the reader take the rest as a line of its own. The error set here
    // also stops later frames.
    if (text.find('\n') != std::string::npos) {
        _error = "the start record of " + _path.string() + " is not one line";
        return;
    }
    std::fprintf(_file, "record %s\n", text.c_str());
    std::fflush(_file);
}

void InputRecorder::Frame(float deltaTime, const std::vector<PointerEvent>& events) {
    if (!Ok()) {
        return;
    }
    // A mouse press at (100, 8) in a step of 1/64 gives "frame 0x1p-6 1 1 0 0x1.9p+6 0x1p+3".
    std::fprintf(_file, "frame %a %zu", static_cast<double>(deltaTime), events.size());
    for (const PointerEvent& event : events) {
        std::fprintf(_file, " %d %lld %a %a", static_cast<int>(event.kind),
                     static_cast<long long>(event.fingerId), static_cast<double>(event.position.x),
                     static_cast<double>(event.position.y));
    }
    if (std::fputc('\n', _file) == EOF || std::fflush(_file) != 0) {
        _error = "cannot write the input recording " + _path.string() + ": " + std::strerror(errno);
    }
}

} // namespace crowdrig
