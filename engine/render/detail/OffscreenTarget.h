#pragma once
#include <cstdint>

namespace crowdrig {

/// A colour and depth buffer a picture is drawn into off the screen, with one or more samples a
/// pixel; CopyTo writes it into an ordinary framebuffer (the window's, a render target's
/// texture), averaging the samples or stretching the picture on the way.
class OffscreenTarget final {
public:
    /// `colorFormat` must match the framebuffer a multisampled target copies into: GLES refuses
    /// any other.
    OffscreenTarget(int samples, uint32_t colorFormat) : _samples(samples), _colorFormat(colorFormat) {}
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    /// Sized for `width` x `height`, remade when the size changes; false when the driver refuses
    /// the buffers.
    bool Prepare(int width, int height);
    uint32_t Framebuffer() const { return _framebuffer; }
    int Samples() const { return _samples; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Writes the picture into the `width` x `height` framebuffer: averaged when multisampled
    /// (then the sizes must be equal), filtered when stretched. The first copy of a size is
    /// checked (the driver may refuse it); false then.
    bool CopyTo(uint32_t framebuffer, int width, int height);

private:
    void Release();

    int _samples;
    uint32_t _colorFormat;
    int _width = 0;
    int _height = 0;
    bool _copyChecked = false;
    uint32_t _framebuffer = 0;
    uint32_t _color = 0;
    uint32_t _depth = 0;
};

} // namespace crowdrig
