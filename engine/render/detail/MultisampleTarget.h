#pragma once
#include <cstdint>

namespace crowdrig {

/// A multisampled colour and depth buffer that a picture is drawn into; Resolve averages its
/// samples into an ordinary framebuffer (the window's, or a render target's texture).
class MultisampleTarget final {
public:
    /// `colorFormat` must match the framebuffer it resolves into: GLES refuses any other.
    MultisampleTarget(int samples, uint32_t colorFormat) : _samples(samples), _colorFormat(colorFormat) {}
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    /// Sized for `width` x `height`, remade when the size changes; false when the driver refuses
    /// the buffers.
    bool Prepare(int width, int height);
    uint32_t Framebuffer() const { return _framebuffer; }
    /// Writes the averaged picture into `framebuffer`. The first copy is checked (the driver may
    /// refuse it); false then.
    bool Resolve(uint32_t framebuffer);

private:
    void Release();

    int _samples;
    uint32_t _colorFormat;
    int _width = 0;
    int _height = 0;
    bool _resolveChecked = false;
    uint32_t _framebuffer = 0;
    uint32_t _color = 0;
    uint32_t _depth = 0;
};

} // namespace crowdrig
