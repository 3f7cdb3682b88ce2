/*
 * Turns a world into one finished picture through the backend. Construction makes the blob shadow
 * texture and loads the fonts; after that each frame goes through Present, which draws the
 * cameras, records world texts and overlays into one overlay frame, and reads the pixels back if
 * someone asked for them. The scene frame, overlay frame and statistics are members reused from
 * frame to frame, so they are cleared before they are filled. Settings are drawn from a checked
 * copy, so a bad value does not reach the scene frame.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/FontLocator.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/PngWriter.h"
#include "engine/render/WorldText.h"

#include <algorithm>
#include <cmath>

namespace crowdrig {
namespace {

std::shared_ptr<Material> DefaultParticleMaterial() {
    auto material = std::make_shared<Material>(COLOR_WHITE, false);
    material->ApplyBlendMode(BlendMode::Fade);
    return material;
}

// Blob shadows: a soft round coverage texture on a flat quad, darkening what lies under it.
constexpr int BLOB_TEXTURE_SIZE = 64;
constexpr float BLOB_DARKNESS = 0.34f;
// After the opaque scene, which they lie on, and before everything sorted.
constexpr int BLOB_RENDER_QUEUE = 2400;

// Coverage falls with distance from the centre, scaled so that the edge of the square is 1.
// Halfway out t is 0.5, soft is 0.25 * 2 = 0.5 and the stored byte is 128; the corners lie beyond
// 1 and clamp to 0, which makes the blob round.
std::vector<uint8_t> BlobCoverage() {
    std::vector<uint8_t> pixels(static_cast<size_t>(BLOB_TEXTURE_SIZE * BLOB_TEXTURE_SIZE));
    const float half = BLOB_TEXTURE_SIZE * 0.5f;
    for (int y = 0; y < BLOB_TEXTURE_SIZE; ++y) {
        for (int x = 0; x < BLOB_TEXTURE_SIZE; ++x) {
            const float d = glm::length(Vec2(x + 0.5f - half, y + 0.5f - half)) / half;
            const float t = std::clamp(1.0f - d, 0.0f, 1.0f);
            const float soft = t * t * (3 - 2 * t); // dark core, feathered rim
            pixels[static_cast<size_t>(y * BLOB_TEXTURE_SIZE + x)] =
                static_cast<uint8_t>(soft * 255.0f + 0.5f);
        }
    }
    return pixels;
}

std::shared_ptr<Material> BlobMaterial(TextureId texture) {
    auto material = std::make_shared<Material>(Color{0, 0, 0, BLOB_DARKNESS}, false);
    material->ApplyBlendMode(BlendMode::Fade);
    material->SetRenderQueue(BLOB_RENDER_QUEUE);
    material->SetTexture(texture);
    return material;
}

std::unique_ptr<FontAtlas> LoadFont(const FontLocator& locator, const std::string& name, std::string& error) {
    const auto file = locator.Find(name);
    if (!file) {
        error = "font: " + name + " not found in any font folder (install fonts-dejavu-core)";
        return nullptr;
    }
    return FontAtlas::Load(*file, error);
}

} // namespace

// The collector's initializer already calls the backend, which works because `_backend` is
// declared before `_collector` in the class; members are initialized in declaration order.
RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend, RenderSystemOptions options)
    : _backend(std::move(backend)),
      _collector({MeshBuilder::Quad(), DefaultParticleMaterial(), MeshBuilder::Plane({2, 2}),
                  BlobMaterial(_backend->CreateTexture(BLOB_TEXTURE_SIZE, BLOB_TEXTURE_SIZE, 1,
                                                       BlobCoverage().data()))}) {
    const FontLocator locator(options.fontFolders);
    _regular = LoadFont(locator, options.regularFont, _fontError);
    // The bold font reports into its own string, so its failure cannot overwrite the regular
    // font's message; with both missing, the regular one is reported.
    std::string boldError;
    _bold = LoadFont(locator, options.boldFont, boldError);
    if (_fontError.empty()) {
        _fontError = boldError;
    }
    for (FontAtlas* font : {_regular.get(), _bold.get()}) {
        if (font != nullptr) {
            font->SetTexture(
                _backend->CreateTexture(font->Width(), font->Height(), 1, font->Pixels().data()));
        }
    }
    // Made last because it is given the raw font pointers, which are set only once loading is
    // done.
    _measuringPainter = std::make_unique<OverlayPainter>(_scratchOverlay, _regular.get(), _bold.get());
}

// Defined here, where FontAtlas is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
RenderSystem::~RenderSystem() = default;

// Adding the same drawer twice has no effect, so it draws once a frame.
void RenderSystem::AddOverlay(OverlayDrawer& drawer) {
    if (std::find(_overlays.begin(), _overlays.end(), &drawer) == _overlays.end()) {
        _overlays.push_back(&drawer);
    }
}

void RenderSystem::RemoveOverlay(OverlayDrawer& drawer) {
    std::erase(_overlays, &drawer);
}

TextureId RenderSystem::CreateTexture(int width, int height, int channels, const uint8_t* pixels) {
    return _backend->CreateTexture(width, height, channels, pixels);
}

TextureId RenderSystem::CreateRenderTarget(int width, int height) {
    const TextureId id = _backend->CreateRenderTarget(width, height);
    // Present looks the size up here by texture id, and passes over a camera whose target has no
    // entry.
    _targetSizes[id.value] = {static_cast<float>(width), static_cast<float>(height)};
    return id;
}

Camera* RenderSystem::ScreenCamera(const World& world) {
    Camera* best = nullptr;
    for (Camera* camera : world.Components<Camera>()) {
        // The comparison is strict, so of two cameras with equal depth the first one met wins.
        // Present makes the same choice in its own loop; keep the two in step.
        if (!camera->TargetTexture() && (best == nullptr || camera->Depth() > best->Depth())) {
            best = camera;
        }
    }
    return best;
}

Color RenderSystem::CapturedPixel(int x, int y) const {
    const int w = static_cast<int>(_capturedSize.x);
    const int h = static_cast<int>(_capturedSize.y);
    // The size is zero before the first capture and after a failed read, so every coordinate then
    // gives the clear colour.
    if (x < 0 || y < 0 || x >= w || y >= h) {
        return COLOR_CLEAR;
    }
    const uint8_t* p =
        &_captured[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void RenderSystem::DrawCamera(const World& world, const Camera& camera, Vec2 size) {
    _scene.Clear();
    _scene.view = camera.ViewMatrix();
    _scene.projection = camera.ProjectionMatrix(size.x / std::max(1.0f, size.y));
    _scene.cameraPosition = camera.GetTransform().Position();
    _scene.clear = camera.ClearMode();
    _scene.background = camera.BackgroundColor();
    _scene.settings = _usableSettings;
    _scene.target = camera.TargetTexture();
    _scene.viewportSize = size;
    // A headless backend does no skinning, so the bones are not gathered for it.
    _scene.gatherBones = !_backend->IsHeadless();
    _collector.Collect(world, camera, _scene);
    _backend->DrawScene(_scene);

    // These add up over all cameras of the frame. The sky counts as one draw call but not as a
    // batch.
    _stats.drawCalls += static_cast<int>(_scene.batches.size()) + (_scene.clear == CameraClear::Sky ? 1 : 0);
    _stats.batches += static_cast<int>(_scene.batches.size());
    _stats.instances += static_cast<int>(_scene.instances.size());
    _stats.culled += static_cast<int>(_scene.culled);
    for (const DrawBatch& b : _scene.batches) {
        _stats.triangles += static_cast<int>(b.mesh->TriangleCount() * b.instanceCount);
    }
}

void RenderSystem::DrawWorldTexts(const World& world, const Camera& camera, Vec2 size, Painter2D& painter) {
    // Pixels that one world unit covers at depth 1. For a picture 1080 high and a 60 degree view
    // this is about 935, so text 0.5 units high at depth 10 comes out about 47 pixels tall.
    const float focal = size.y / (2.0f * std::tan(camera.FieldOfView() * DEG_TO_RAD * 0.5f));
    for (WorldText* text : world.Components<WorldText>()) {
        if (text->Text().empty()) {
            continue;
        }
        const Vec3 screen = camera.WorldToScreenPoint(text->GetTransform().Position(), size);
        if (screen.z <= camera.NearClip()) {
            continue; // behind the eye
        }
        TextStyle style = text->Style();
        style.size = text->WorldHeight() * focal / screen.z;
        // The outline is given for text 40 pixels high and shrinks or grows with it: a width of 2
        // becomes 1 at 20 pixels.
        style.outlineWidth *= style.size / 40.0f;
        if (style.size < 2) {
            continue;
        }
        style.horizontal = HAlign::Center;
        style.vertical = VAlign::Middle;
        style.wrap = false;
        // A generous box, one text size per byte plus two: 5 bytes at size 20 give 140 by 40
        // pixels. As the text is centred, the spare room does not move it.
        const float w = style.size * static_cast<float>(text->Text().size() + 2);
        painter.DrawText(text->Text(), {screen.x - w * 0.5f, screen.y - style.size, w, style.size * 2},
                         style);
    }
}

void RenderSystem::Present(World& world) {
    if (!_fontError.empty() && !_fontErrorLogged) {
        world.GetLog().Error(_fontError);
        _fontErrorLogged = true;
    }
    if (!(_settings == _checkedSettings)) {
        CheckSettings(world.GetLog());
    }
    if (const std::string notice = _backend->TakeNotice(); !notice.empty()) {
        world.GetLog().Warning(notice);
    }
    _stats = {};
    // Draws made with the measuring painter collect here; clearing them each frame keeps the
    // buffer from growing.
    _scratchOverlay.Clear();
    const Vec2 size = _backend->DrawableSize();
    _backend->BeginFrame();

    // Render-target cameras first, so the screen can show their pictures this frame.
    Camera* screenCamera = nullptr;
    for (Camera* camera : world.Components<Camera>()) {
        if (camera->TargetTexture()) {
            if (const auto it = _targetSizes.find(camera->TargetTexture().value); it != _targetSizes.end()) {
                DrawCamera(world, *camera, it->second);
            }
        } else if (screenCamera == nullptr || camera->Depth() > screenCamera->Depth()) {
            screenCamera = camera;
        }
    }
    if (screenCamera != nullptr) {
        DrawCamera(world, *screenCamera, size);
    }

    _overlay.Clear();
    _overlay.screenSize = size;
    OverlayPainter painter(_overlay, _regular.get(), _bold.get());
    if (screenCamera != nullptr) {
        // Recorded before the overlays, so that they cover world text where the two meet.
        DrawWorldTexts(world, *screenCamera, size, painter);
    }
    const auto byOrder = [](const OverlayDrawer* a, const OverlayDrawer* b) {
        return a->Order() < b->Order();
    };
    // The sort is stable, so drawers with equal order keep their sequence.
    if (!std::is_sorted(_overlays.begin(), _overlays.end(), byOrder)) {
        std::stable_sort(_overlays.begin(), _overlays.end(), byOrder); // only when an order changed
    }
    // A drawer must not add or remove overlays from inside this call, as that would change the
    // vector being walked.
    for (OverlayDrawer* drawer : _overlays) {
        drawer->DrawOverlay(painter);
    }
    _backend->DrawOverlay(_overlay);
    _stats.overlayCommands = static_cast<int>(_overlay.commands.size());
    _stats.drawCalls += _stats.overlayCommands;

    // Runs after the overlay is drawn and before the frame ends, so a saved picture includes the
    // overlay.
    FinishFrame(world);
    _backend->EndFrame();
}

void RenderSystem::FinishFrame(World& world) {
    if (!_captureFrames && !_screenshotPath) {
        return;
    }
    int w = 0;
    int h = 0;
    if (!_backend->ReadPixels(_captured, w, h)) {
        if (_screenshotPath) {
            world.GetLog().Error("screenshot: this renderer has no pixels to save to " +
                                 _screenshotPath->string());
            _screenshotPath.reset();
        }
        _capturedSize = {0, 0};
        return;
    }
    _capturedSize = {static_cast<float>(w), static_cast<float>(h)};
    if (_screenshotPath) {
        std::string error;
        if (!PngWriter::WriteBottomUp(*_screenshotPath, _captured, w, h, error)) {
            world.GetLog().Error(error);
        }
        // Cleared after a failed write too: one request makes one attempt.
        _screenshotPath.reset();
    }
}

void RenderSystem::CheckSettings(const Log& log) {
    _checkedSettings = _settings;
    // Repairs go into this copy, so the caller's own settings keep the values they were given.
    _usableSettings = _settings;
    const std::vector<std::string> problems = _settings.Problems();
    if (problems.empty()) {
        return;
    }
    for (const std::string& line : problems) {
        log.Error("render: " + line);
    }
    const RenderSettings defaults;
    RenderSettings& usable = _usableSettings;
    // Written as a negated "all is well", so that NaN, which fails every comparison, is caught
    // too. Both distances are replaced together: a start of 200 kept beside the default end of 120
    // would still be out of order.
    if (!(std::isfinite(usable.fogStart) && std::isfinite(usable.fogEnd) && usable.fogStart >= 0 &&
          usable.fogStart < usable.fogEnd)) {
        usable.fogEnabled = false;
        usable.fogStart = defaults.fogStart;
        usable.fogEnd = defaults.fogEnd;
    }
    if (!(std::isfinite(usable.skyExponent) && usable.skyExponent > 0)) {
        usable.skyExponent = defaults.skyExponent;
    }
    if (!(std::isfinite(usable.lightIntensity) && usable.lightIntensity >= 0)) {
        usable.lightIntensity = defaults.lightIntensity;
    }
    // One test of the length covers a zero vector as well as infinite or NaN components.
    const float length = glm::length(usable.lightDirection);
    if (!(std::isfinite(length) && length > 0)) {
        usable.lightDirection = defaults.lightDirection;
    }
}

} // namespace crowdrig
