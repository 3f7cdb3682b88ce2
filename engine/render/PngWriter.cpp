/*
 * Turns a bottom-up RGBA image over into a second buffer and hands it to stb_image_write, whose
 * implementation is compiled into this source file.
 */
#include "engine/render/PngWriter.h"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace crowdrig {

bool PngWriter::WriteBottomUp(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width,
                              int height, std::string& error) {
    const size_t stride = static_cast<size_t>(width) * 4;
    // A negative width wraps the stride to a huge value, but the tests on width and height come
    // first and stop it there.
    if (width <= 0 || height <= 0 || rgba.size() < stride * static_cast<size_t>(height)) {
        error = "screenshot: no pixels to write to " + file.string();
        return false;
    }
    std::vector<uint8_t> flipped(stride * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // With a height of 3, output row 0 takes input row 2 and output row 2 takes input row 0.
        std::copy_n(rgba.data() + static_cast<size_t>(height - 1 - y) * stride, stride,
                    flipped.data() + static_cast<size_t>(y) * stride);
    }
    if (stbi_write_png(file.string().c_str(), width, height, 4, flipped.data(), static_cast<int>(stride)) ==
        0) {
        error = "screenshot: cannot write " + file.string();
        return false;
    }
    return true;
}

} // namespace crowdrig
