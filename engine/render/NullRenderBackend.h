#pragma once
#include "engine/render/RenderBackend.h"

namespace crowdrig {

/// Headless backend: makes no GL call; textures are bare ids. The scene code above it is the same.
class NullRenderBackend : public RenderBackend {
public:
    explicit NullRenderBackend(Vec2 size = {540, 960}) : _size(size) {}
    void SetDrawableSize(Vec2 size) { _size = size; }

    bool IsHeadless() const override { return true; }
    Vec2 DrawableSize() const override { return _size; }
    TextureId CreateTexture(int, int, int, const uint8_t*) override { return TextureId{_nextTexture++}; }
    void UpdateTexture(TextureId, const uint8_t*) override {}
    TextureId CreateRenderTarget(int, int) override { return TextureId{_nextTexture++}; }
    void DestroyTexture(TextureId) override {}
    void BeginFrame() override {}
    void DrawScene(const SceneFrame&) override {}
    void DrawOverlay(const OverlayFrame&) override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    void EndFrame() override {}

private:
    Vec2 _size;
    uint32_t _nextTexture = 1;
};

} // namespace crowdrig
