/*
 * Parses the text that InputRecorder writes, line by line: version, seed, screen, then an optional
 * start record and the frames. The first malformed line ends the read with an error naming the
 * file and line, and no partial recording is returned. The line layout and the PointerEventKind
 * numbers are shared with the recorder, so both sides must change together.
 */
#include "engine/input/InputRecording.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace crowdrig {

namespace {

// The highest kind a file may hold. A kind added after TouchCancel is refused until this names it.
constexpr int LAST_KIND = static_cast<int>(PointerEventKind::TouchCancel);

// Reads a word and parses it with strtof, which accepts hexadecimal floats; stream extraction does
// not do so reliably.
bool ReadFloat(std::istringstream& in, float& value) {
    std::string word;
    if (!(in >> word)) {
        return false;
    }
    char* end = nullptr;
    value = std::strtof(word.c_str(), &end);
    // The whole word must be a number: "1.5x" fails, and so do "inf" and "nan".
    return end != word.c_str() && *end == '\0' && std::isfinite(value);
}

} // namespace

std::optional<InputRecording> InputRecording::Read(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot read the input recording";
        return std::nullopt;
    }
    const auto fail = [&](int lineNumber, const std::string& what) {
        error = file.string() + ":" + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };
    InputRecording recording;
    std::string line;
    int lineNumber = 0;
    const auto next = [&](std::istringstream& words) {
        if (!std::getline(in, line)) {
            return false;
        }
        // Blank lines count too, so the number in an error matches the file.
        ++lineNumber;
        words = std::istringstream(line);
        return true;
    };
    std::istringstream words;
    std::string word;
    int version = 0;
    if (!next(words) || !(words >> word >> version) || word != "crowdrig-input" || version != 1) {
        // The 1 is fixed because lineNumber is still 0 when the file is empty.
        return fail(1, "not an input recording (expected \"crowdrig-input 1\")");
    }
    unsigned long long seed = 0;
    if (!next(words) || !(words >> word >> seed) || word != "seed") {
        return fail(lineNumber, "expected \"seed N\"");
    }
    recording.seed = seed;
    if (!next(words) || !(words >> word) || word != "screen" || !ReadFloat(words, recording.screen.x) ||
        !ReadFloat(words, recording.screen.y) || recording.screen.x < 1 || recording.screen.y < 1) {
        return fail(lineNumber, "expected \"screen WIDTH HEIGHT\" in pixels");
    }
    while (next(words)) {
        if (line.empty()) {
            continue;
        }
        if (line.rfind("record ", 0) == 0) {
            // Tests whether a record was set, not its text, so an empty record also counts as the
            // one allowed.
            if (!recording.frames.empty() || recording.startRecord) {
                return fail(lineNumber, "the start record comes once, before the first frame");
            }
            // Taken from the raw line after the seven characters of "record ", so spaces inside
            // the text survive.
            recording.startRecord = line.substr(7);
            continue;
        }
        RecordedFrame frame;
        size_t count = 0;
        if (!(words >> word) || word != "frame" || !ReadFloat(words, frame.deltaTime) ||
            frame.deltaTime <= 0 || !(words >> count) || count > 64) {
            return fail(lineNumber,
                        "expected \"frame STEP COUNT EVENTS...\" with a step above 0 and at most 64 events");
        }
        for (size_t i = 0; i < count; ++i) {
            int kind = -1;
            long long finger = 0;
            PointerEvent event;
            if (!(words >> kind >> finger) || kind < 0 || kind > LAST_KIND ||
                !ReadFloat(words, event.position.x) || !ReadFloat(words, event.position.y)) {
                return fail(lineNumber, "event " + std::to_string(i + 1) + " is not \"KIND FINGER X Y\"");
            }
            event.kind = static_cast<PointerEventKind>(kind);
            event.fingerId = finger;
            frame.events.push_back(event);
        }
        recording.frames.push_back(std::move(frame));
    }
    return recording;
}

} // namespace crowdrig
