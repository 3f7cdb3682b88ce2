#pragma once
#include "engine/core/WorldSystem.h"
#include "engine/render/OverlayDrawer.h"
#include "engine/render/OverlayPainter.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneCollector.h"
#include "engine/render/detail/OverlayFrame.h"
#include "engine/render/detail/SceneFrame.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace crowdrig {

class Log;

class Camera;
class FontAtlas;

/// What one frame cost the device: the same under the GL and the null backend.
struct FrameStats {
    int drawCalls = 0;
    int batches = 0;
    int instances = 0;
    int triangles = 0;
    int culled = 0; // instances left out, wholly outside the view
    int overlayCommands = 0;
};

struct RenderSystemOptions {
    /// Folders searched for fonts before the system's font folders.
    std::vector<std::filesystem::path> fontFolders;
    std::string regularFont = "DejaVuSans.ttf";
    std::string boldFont = "DejaVuSans-Bold.ttf";
};

/// Draws the world at frame step 8: cameras with render targets first, then the screen camera
/// (the enabled camera with the highest depth and no target), world-space text, then overlays in
/// their order, all through the backend.
class RenderSystem final : public WorldSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend, RenderSystemOptions options = {});
    ~RenderSystem() override;

    RenderSettings& Settings() { return _settings; }
    RenderBackend& Backend() { return *_backend; }

    /// Overlays are not owned; remove one before it goes away.
    void AddOverlay(OverlayDrawer& drawer);
    void RemoveOverlay(OverlayDrawer& drawer);
    /// A painter for measuring text outside a frame (layout code); draws made with it are dropped.
    Painter2D& MeasuringPainter() { return *_measuringPainter; }
    /// Empty when both fonts loaded; otherwise what was missing.
    const std::string& FontError() const { return _fontError; }

    TextureId CreateTexture(int width, int height, int channels, const uint8_t* pixels);
    TextureId CreateRenderTarget(int width, int height);

    /// Saves the next presented frame to a PNG.
    void RequestScreenshot(std::filesystem::path file) { _screenshotPath = std::move(file); }
    /// Keeps a copy of every presented frame's pixels (tests read colours from it).
    void SetCaptureFrames(bool capture) { _captureFrames = capture; }
    const std::vector<uint8_t>& CapturedPixels() const { return _captured; }
    Vec2 CapturedSize() const { return _capturedSize; }
    /// RGBA of a captured pixel, origin at the bottom left.
    Color CapturedPixel(int x, int y) const;

    const FrameStats& LastFrameStats() const { return _stats; }
    /// The camera the screen is drawn from, or null.
    static Camera* ScreenCamera(const World& world);

    static constexpr FrameStep FRAME_STEP = FrameStep::Render;
    void Present(World& world) override;

private:
    void DrawCamera(const World& world, const Camera& camera, Vec2 size);
    void DrawWorldTexts(const World& world, const Camera& camera, Vec2 size, Painter2D& painter);
    void FinishFrame(World& world);
    /// What is drawn with: the settings as set, with each value that breaks a rule said once and
    /// replaced by a safe one (no fog, the default sky curve or light).
    void CheckSettings(const Log& log);

    std::unique_ptr<RenderBackend> _backend;
    RenderSettings _settings;
    RenderSettings _checkedSettings;
    RenderSettings _usableSettings;
    std::unique_ptr<FontAtlas> _regular;
    std::unique_ptr<FontAtlas> _bold;
    std::string _fontError;
    bool _fontErrorLogged = false;
    std::vector<OverlayDrawer*> _overlays;
    SceneCollector _collector;
    SceneFrame _scene;
    OverlayFrame _overlay;
    OverlayFrame _scratchOverlay;
    std::unique_ptr<OverlayPainter> _measuringPainter;
    std::unordered_map<uint32_t, Vec2> _targetSizes;
    FrameStats _stats;
    std::optional<std::filesystem::path> _screenshotPath;
    bool _captureFrames = false;
    std::vector<uint8_t> _captured;
    Vec2 _capturedSize{0};
};

} // namespace crowdrig
