/*
 * Writes short files with WavWriter, reads the raw bytes back and compares them with the expected
 * header fields and samples. The small readers put little-endian values together by hand, so the
 * checks do not lean on the writer's own code. They do no bounds checks, so a test asserts the
 * file size before it reads at an offset. The last test covers a file that cannot be created.
 */
#include "engine/audio/WavWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace crowdrig {
namespace {

// A file that cannot be opened gives an empty vector, which the size assertions then catch. Binary
// mode stops newline translation from altering the bytes.
std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is widened first, since a value of 128 or more shifted by 24 would not fit a
    // signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

int16_t S16(const std::vector<uint8_t>& b, size_t at) {
    // The cast restores the sign: bytes FF FF make 65535, which becomes -1.
    return static_cast<int16_t>(b[at] | (b[at + 1] << 8));
}

std::string Tag(const std::vector<uint8_t>& b, size_t at) {
    return {b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4};
}

std::filesystem::path TempFile(const char* name) {
    // The seed is shared by the tests of one run, so each test needs a name of its own.
    return std::filesystem::temp_directory_path() /
           (std::string(name) + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ".wav");
}

TEST(WavWriterTest, WritesA16BitStereoPcmFileWithSizesThatMatch) {
    const std::filesystem::path path = TempFile("wav-writer");
    {
        // This scope destroys the writer before the file is read back.
        std::string error;
        std::unique_ptr<WavWriter> writer = WavWriter::Create(path, 48000, error);
        ASSERT_NE(writer, nullptr) << error;
        // Full scale, silence, a half, rounding, and overloads that must clamp, not wrap.
        const float frames[] = {1.0f, -1.0f, 0.0f, 0.5f, 0.25f, -0.00002f, 1.7f, -3.0f};
        writer->Write(frames, 4);
        // Sends the first frame again, so the sizes must add up over several writes: 4 + 1 frames.
        writer->Write(frames, 1);
        EXPECT_EQ(writer->FramesWritten(), 5u);
    }
    const std::vector<uint8_t> bytes = ReadAll(path);
    std::filesystem::remove(path);
    ASSERT_EQ(bytes.size(), 44u + 5 * 4);
    EXPECT_EQ(Tag(bytes, 0), "RIFF");
    // The RIFF size leaves out its own tag and size field: 64 - 8 = 56 here.
    EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(Tag(bytes, 8), "WAVE");
    EXPECT_EQ(Tag(bytes, 12), "fmt ");
    EXPECT_EQ(U32(bytes, 16), 16u);
    EXPECT_EQ(bytes[20] | (bytes[21] << 8), 1) << "PCM";
    EXPECT_EQ(bytes[22] | (bytes[23] << 8), 2) << "stereo";
    EXPECT_EQ(U32(bytes, 24), 48000u);
    EXPECT_EQ(U32(bytes, 28), 48000u * 4) << "bytes per second";
    EXPECT_EQ(bytes[32] | (bytes[33] << 8), 4) << "block align";
    EXPECT_EQ(bytes[34] | (bytes[35] << 8), 16) << "bits";
    EXPECT_EQ(Tag(bytes, 36), "data");
    EXPECT_EQ(U32(bytes, 40), 5u * 4);
    // Full scale is 32767 on both sides, rounded to nearest: 0.5 gives 16383.5 and so 16384,
    // -0.00002 gives -0.66 and so -1. The last pair comes from the second write.
    const int16_t expected[] = {32767, -32767, 0, 16384, 8192, -1, 32767, -32767, 32767, -32767};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(S16(bytes, 44 + 2 * i), expected[i]) << "sample " << i;
    }
}

TEST(WavWriterTest, AFileStillBeingWrittenReadsUpToItsLastFlush) {
    const std::filesystem::path path = TempFile("wav-open");
    std::string error;
    std::unique_ptr<WavWriter> writer = WavWriter::Create(path, 48000, error);
    ASSERT_NE(writer, nullptr) << error;
    const std::vector<float> second(48000 * 2, 0.1f);
    writer->Write(second.data(), 48000); // a whole second flushes by itself
    // The writer is still open here, so the flush must have brought the size fields up to date as
    // well as the samples.
    const std::vector<uint8_t> bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 44u + 48000 * 4);
    EXPECT_EQ(U32(bytes, 40), 48000u * 4);
    // Closed before the removal, because some platforms refuse to delete an open file.
    writer.reset();
    std::filesystem::remove(path);
}

TEST(WavWriterTest, AnUnwritablePathIsOneErrorNamingIt) {
    std::string error;
    const std::filesystem::path path = "/no-such-folder-here/out.wav";
    EXPECT_EQ(WavWriter::Create(path, 48000, error), nullptr);
    EXPECT_NE(error.find("/no-such-folder-here/out.wav"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

} // namespace
} // namespace crowdrig
