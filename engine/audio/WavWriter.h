#pragma once
#include "engine/audio/AudioSink.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace crowdrig {

/// Records the mix as a 16-bit PCM stereo WAV file. The sizes in the header are written on
/// every Flush, about once a second of sound and when the writer goes, so a file cut short still reads.
class WavWriter final : public AudioSink {
public:
    /// Null with `error` set when the file cannot be created.
    static std::unique_ptr<WavWriter> Create(const std::filesystem::path& path, int sampleRate,
                                             std::string& error);
    ~WavWriter() override;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    void Write(const float* interleaved, int frames) override;
    /// Told once, with the reason, when a write fails (a full disk); later writes are skipped.
    void SetErrorHandler(std::function<void(const std::string&)> handler) { _onError = std::move(handler); }
    /// Brings the header up to date and pushes everything to the file.
    void Flush();
    uint64_t FramesWritten() const { return _frames; }
    /// False once a write failed (a full disk); the reason is in LastError.
    bool Ok() const { return _ok; }
    const std::string& LastError() const { return _error; }

private:
    WavWriter(std::FILE* file, int sampleRate, std::string path);
    void WriteHeader();
    void Fail(std::string why);

    std::FILE* _file;
    int _sampleRate;
    std::string _path;
    uint64_t _frames = 0;
    bool _ok = true;
    std::string _error;
    std::function<void(const std::string&)> _onError;
};

} // namespace crowdrig
