#pragma once
#include "engine/render/RenderBackend.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace crowdrig {

class OffscreenTarget;
class Window;
class Mesh;

/// The OpenGL 3.3 core / GLES 3.0 backend. Meshes are uploaded on first draw and again when
/// their versions change; every batch is one instanced draw. Skinned meshes are posed in the
/// vertex shader from a float texture of bone matrices, rebuilt each frame.
class GlRenderBackend final : public RenderBackend {
public:
    /// Compiles the shaders; null with `error` set when the context cannot run them. The screen
    /// and render targets are drawn with `samples` samples a pixel (1: none), or with as many as
    /// the driver has; TakeNotice says when that is fewer.
    static std::unique_ptr<GlRenderBackend> Create(Window& window, std::string& error, int samples = 4);
    /// The smallest scene scale honoured.
    static constexpr float MIN_SCENE_SCALE = 0.25f;
    ~GlRenderBackend() override;

    Vec2 DrawableSize() const override;
    TextureId CreateTexture(int width, int height, int channels, const uint8_t* pixels) override;
    void UpdateTexture(TextureId texture, const uint8_t* pixels) override;
    TextureId CreateRenderTarget(int width, int height) override;
    void DestroyTexture(TextureId texture) override;
    void BeginFrame() override;
    void DrawScene(const SceneFrame& frame) override;
    void DrawOverlay(const OverlayFrame& frame) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void EndFrame() override;
    std::string TakeNotice() override { return std::exchange(_notice, {}); }
    /// llvmpipe, softpipe or swrast.
    bool DrawsInSoftware() const override { return _software; }
    void SetPictureQuality(const PictureQuality& quality) override;

private:
    struct GpuMesh;
    struct GpuTexture {
        uint32_t texture = 0;
        uint32_t framebuffer = 0;
        uint32_t depth = 0;
        int width = 0;
        int height = 0;
        int channels = 4;
        std::unique_ptr<OffscreenTarget> multisample; // a render target's, when multisampling
    };
    /// The scene shader and where its uniforms are.
    struct SceneProgram {
        uint32_t program = 0;
        int32_t viewProjection = -1, color = -1, texture = -1, lit = -1, lightDirection = -1, lightColor = -1,
                ambient = -1, fog = -1, fogColor = -1, fogRange = -1, cameraPosition = -1, cutoff = -1,
                premultiply = -1, bones = -1;
    };
    struct Uniforms;

    explicit GlRenderBackend(Window& window);
    bool Build(std::string& error);
    /// Takes the most samples the driver has up to `samples`; a notice when fewer.
    void SetUpMultisampling(int samples);
    /// Remakes the off-screen buffers for the current samples and scene scale.
    void MakeTargets();
    /// From now on every picture is drawn with one sample a pixel; `why` goes to the log.
    void StopMultisampling(const char* why);
    /// From now on the scene is drawn straight onto the screen; `why` goes to the log.
    void DrawSceneAtFullSize(const char* why);
    /// Sizes the screen's and the scene's buffers for a `width` x `height` screen.
    bool PrepareScreenTargets(int width, int height);
    /// Where the screen's pictures are drawn: the multisampled buffer, or the window's own.
    uint32_t ScreenFramebuffer() const;
    /// Stretches the smaller scene picture over the screen, once a frame, before the overlay.
    void ShowScene();
    /// Averages the multisampled picture onto the window, once a frame.
    void ResolveScreen();
    GpuMesh& Upload(const Mesh& mesh);
    void DrawSky(const SceneFrame& frame);
    void ResizeBoneTexture(int rows);
    /// Puts the frame's bone matrices where the skinning shader reads them.
    void UploadBones(const std::vector<Vec4>& texels);
    uint32_t TextureName(TextureId id) const;

    Window& _window;
    /// Still, skinned, still cut-out, skinned cut-out.
    static constexpr int SCENE_PROGRAMS = 8; // skinned or not, cut out or not, textured or not
    std::array<SceneProgram, SCENE_PROGRAMS> _scenePrograms;
    uint32_t _skyProgram = 0;
    uint32_t _overlayProgram = 0;
    uint32_t _emptyVao = 0;
    uint32_t _instanceBuffer = 0;
    size_t _instanceCapacity = 0;
    uint32_t _overlayVao = 0;
    uint32_t _overlayBuffer = 0;
    size_t _overlayCapacity = 0;
    uint32_t _whiteTexture = 0;
    uint32_t _boneTexture = 0;
    int _boneRows = 0;
    std::unique_ptr<Uniforms> _uniforms;
    std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> _meshes; // by mesh serial
    std::unordered_map<uint32_t, GpuTexture> _textures;
    uint32_t _nextTexture = 1;
    uint64_t _frame = 0;
    bool _software = false;
    PictureQuality _asked{0, 0}; // none yet
    int _samples = 1;            // for every picture; 1: none
    float _sceneScale = 1;
    std::unique_ptr<OffscreenTarget> _screen;       // multisampled, full size; null: the window's own
    std::unique_ptr<OffscreenTarget> _scene;        // the smaller scene; null: drawn on the screen
    std::unique_ptr<OffscreenTarget> _sceneResolve; // the smaller scene averaged, when multisampled
    bool _sceneWaiting = false;                     // drawn this frame, not yet on the screen
    bool _resolved = false;                         // this frame's screen picture
    std::string _notice;
};

} // namespace crowdrig
