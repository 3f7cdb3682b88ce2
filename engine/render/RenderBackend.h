#pragma once
#include "engine/math/Math.h"
#include "engine/render/PictureQuality.h"
#include "engine/render/TextureId.h"

#include <cstdint>
#include <string>
#include <vector>

namespace crowdrig {

struct SceneFrame;
struct OverlayFrame;

/// The device side of drawing. RenderSystem prepares frames; a backend turns them into GL calls
/// or, for headless runs, into nothing.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// True for a backend that turns frames into nothing: no pixels, no skinning.
    virtual bool IsHeadless() const { return false; }
    /// True when the pictures are drawn by the processor (a software GL driver): every pixel and
    /// sample then costs processor time.
    virtual bool DrawsInSoftware() const { return false; }
    /// Takes effect from the next frame; remakes the buffers it changes.
    virtual void SetPictureQuality(const PictureQuality&) {}
    /// Size of the picture in pixels.
    virtual Vec2 DrawableSize() const = 0;
    /// `channels` is 1 (coverage, shown as white with that alpha) or 4 (RGBA), rows bottom up.
    virtual TextureId CreateTexture(int width, int height, int channels, const uint8_t* pixels) = 0;
    virtual void UpdateTexture(TextureId texture, const uint8_t* pixels) = 0;
    /// A colour texture with a 24-bit depth buffer that a camera can draw into.
    virtual TextureId CreateRenderTarget(int width, int height) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    virtual void BeginFrame() = 0;
    virtual void DrawScene(const SceneFrame& frame) = 0;
    virtual void DrawOverlay(const OverlayFrame& frame) = 0;
    /// RGBA rows of the finished picture, bottom row first; false when there are no pixels.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    virtual void EndFrame() = 0;
    /// One line about something the device could not do as asked (no multisampling, say),
    /// handed out once and then empty.
    virtual std::string TakeNotice() { return {}; }
};

} // namespace crowdrig
