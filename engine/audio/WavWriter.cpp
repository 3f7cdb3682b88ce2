/*
 * Streams float stereo to disk as 16-bit PCM behind a 44-byte header. Create writes a header for
 * zero frames, Write appends samples, and Flush rewrites the header in place with the current
 * sizes. The first failure clears _ok, after which neither samples nor headers are written.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace crowdrig {

namespace {

constexpr int CHANNELS = 2;
constexpr int BYTES_PER_SAMPLE = 2;
constexpr uint32_t HEADER_BYTES = 44;

// Shifting bytes out by hand gives the little-endian order WAV needs on any machine: 0x1234 is
// stored as 34 12.
void Put16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
    }
}

int16_t ToPcm(float sample) {
    // Clamping first keeps the value within int16_t. The scale is symmetric: -1 becomes -32767,
    // and 0.5 rounds to 16384.
    const float scaled = std::clamp(sample, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(std::lround(scaled));
}

} // namespace

std::unique_ptr<WavWriter> WavWriter::Create(const std::filesystem::path& path, int sampleRate,
                                             std::string& error) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<WavWriter> writer(new WavWriter(file, sampleRate, path.string()));
    writer->WriteHeader();
    if (!writer->Ok()) {
        error = writer->LastError();
        // Dropping the writer here also closes the file, through its destructor.
        return nullptr;
    }
    return writer;
}

WavWriter::WavWriter(std::FILE* file, int sampleRate, std::string path)
    : _file(file), _sampleRate(sampleRate), _path(std::move(path)) {}

WavWriter::~WavWriter() {
    Flush();
    std::fclose(_file);
}

void WavWriter::WriteHeader() {
    const uint64_t dataBytes64 = _frames * CHANNELS * BYTES_PER_SAMPLE;
    // A RIFF file holds at most 4 GiB; past that the sizes stay at their limit.
    const auto dataBytes = static_cast<uint32_t>(std::min<uint64_t>(dataBytes64, 0xFFFFFFFFu - HEADER_BYTES));
    std::array<uint8_t, HEADER_BYTES> header{};
    std::memcpy(&header[0], "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes. One second at 48000 Hz has 192000 data
    // bytes, so this field holds 192036.
    Put32(&header[4], HEADER_BYTES - 8 + dataBytes);
    std::memcpy(&header[8], "WAVE", 4);
    std::memcpy(&header[12], "fmt ", 4);
    Put32(&header[16], 16); // size of the format chunk
    Put16(&header[20], 1);  // PCM
    Put16(&header[22], CHANNELS);
    Put32(&header[24], static_cast<uint32_t>(_sampleRate));
    Put32(&header[28], static_cast<uint32_t>(_sampleRate * CHANNELS * BYTES_PER_SAMPLE));
    Put16(&header[32], CHANNELS * BYTES_PER_SAMPLE);
    Put16(&header[34], 8 * BYTES_PER_SAMPLE);
    std::memcpy(&header[36], "data", 4);
    Put32(&header[40], dataBytes);
    // Remembers where the samples end, as the header is rewritten at the start and the next Write
    // must append again. On the first call the position after the header is already right.
    const long end = std::ftell(_file);
    if (std::fseek(_file, 0, SEEK_SET) != 0 ||
        std::fwrite(header.data(), 1, header.size(), _file) != header.size()) {
        Fail("cannot write the header of " + _path + ": " + std::strerror(errno));
    }
    if (end > static_cast<long>(HEADER_BYTES)) {
        std::fseek(_file, end, SEEK_SET);
    }
}

void WavWriter::Write(const float* interleaved, int frames) {
    if (!_ok || frames <= 0) {
        return;
    }
    std::array<uint8_t, 1024 * CHANNELS * BYTES_PER_SAMPLE> bytes{};
    int done = 0;
    while (done < frames) {
        // The buffer holds 1024 frames, so longer input is converted in pieces.
        const int count = std::min(frames - done, 1024);
        for (int i = 0; i < count * CHANNELS; ++i) {
            Put16(&bytes[static_cast<size_t>(i) * BYTES_PER_SAMPLE],
                  static_cast<uint16_t>(ToPcm(interleaved[done * CHANNELS + i])));
        }
        const size_t size = static_cast<size_t>(count) * CHANNELS * BYTES_PER_SAMPLE;
        if (std::fwrite(bytes.data(), 1, size, _file) != size) {
            Fail("cannot write " + _path + ": " + std::strerror(errno));
            return;
        }
        done += count;
        const uint64_t before = _frames / static_cast<uint64_t>(_sampleRate);
        _frames += static_cast<uint64_t>(count);
        // Flushes when the count of whole seconds changes. At 48000 Hz with full pieces, that
        // first happens at the 47th, at 48128 frames.
        if (_frames / static_cast<uint64_t>(_sampleRate) != before) {
            Flush();
        }
    }
}

void WavWriter::Fail(std::string why) {
    // State is set before the handler runs, so it can already read Ok and LastError. The
    // destructor can also lead here through Flush, so whatever the handler refers to must outlive
    // the writer.
    _ok = false;
    _error = std::move(why);
    if (_onError) {
        _onError(_error);
    }
}

void WavWriter::Flush() {
    if (_ok) {
        WriteHeader();
    }
    std::fflush(_file);
}

} // namespace crowdrig
