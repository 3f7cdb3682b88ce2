/*
 * Draws frames through OpenGL: batches of instanced meshes, a sky, then a flat overlay. Create
 * builds programs and buffers first, then the picture targets. A frame runs BeginFrame, DrawScene,
 * DrawOverlay and EndFrame, which swaps and drops idle meshes. On its way to the window the scene
 * may pass through a smaller buffer (_scene), its averaged copy (_sceneResolve) or a multisampled
 * screen (_screen); _sceneWaiting and _resolved track which copies are due. When the driver
 * refuses a target or a copy, a plainer setup replaces it and _notice keeps the reason.
 */
#include "engine/render/GlRenderBackend.h"

#include "engine/render/detail/GlApi.h"

#include "engine/render/Mesh.h"
#include "engine/render/Window.h"
#include "engine/render/detail/GlShaders.h"
#include "engine/render/detail/OffscreenTarget.h"
#include "engine/render/detail/OverlayFrame.h"
#include "engine/render/detail/SceneFrame.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace crowdrig {
namespace {

// Meshes not drawn for this many frames give their buffers back; they upload again if seen.
constexpr uint64_t MESH_EVICT_FRAMES = 600;
// Width of the bone texture in texels, a power of two the shader divides by with a shift; it
// grows in rows. GLES 3.0 guarantees 2048.
constexpr int BONE_TEXTURE_SHIFT = 10;
// 1 << 10 gives 1024 texels a row. Build passes both numbers to the shaders, so their lookups
// agree with the rows UploadBones writes.
constexpr int BONE_TEXTURE_WIDTH = 1 << BONE_TEXTURE_SHIFT;

// Returns 0 with `error` set on failure. The three strings are joined in order, and GLSL accepts a
// #version only at the very start, so it can come from nowhere but the preamble.
GLuint Compile(GLenum type, const char* preamble, const char* defines, const char* body, std::string& error) {
    const GLuint shader = glCreateShader(type);
    const char* sources[3] = {preamble, defines, body};
    glShaderSource(shader, 3, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        error = std::string("renderer: shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiles both stages with the same defines and links them; 0 with `error` set on failure. The
// fragment stage is not tried after a failed vertex stage, so `error` keeps the first reason.
GLuint Link(const char* preamble, const char* vertex, const char* fragment, std::string& error,
            const char* defines = "") {
    const GLuint vs = Compile(GL_VERTEX_SHADER, preamble, defines, vertex, error);
    const GLuint fs = vs != 0 ? Compile(GL_FRAGMENT_SHADER, preamble, defines, fragment, error) : 0;
    if (fs == 0) {
        // GL ignores the name 0, so this also holds when the vertex shader was the one that
        // failed.
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are still attached, so GL merely marks them here and frees them together with
    // the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        error = std::string("renderer: shaders do not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// There is no default label, so the compiler can warn about an enumerator left out. A value
// outside the enum ends as GL_ONE.
GLenum GlFactor(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero:
        return GL_ZERO;
    case BlendFactor::One:
        return GL_ONE;
    case BlendFactor::DstColor:
        return GL_DST_COLOR;
    case BlendFactor::SrcColor:
        return GL_SRC_COLOR;
    case BlendFactor::OneMinusDstColor:
        return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha:
        return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstAlpha:
        return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcAlphaSaturate:
        return GL_SRC_ALPHA_SATURATE;
    case BlendFactor::OneMinusSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

void SetColorUniform(GLint location, const Color& c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}
void SetRgbUniform(GLint location, const Color& c, float scale = 1) {
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

} // namespace

// The GL side of one mesh, kept in _meshes under the mesh's serial. The versions and vertexCount
// describe what was last uploaded, and Upload compares them with the mesh to decide what to send
// again. The has flags say which optional blocks the buffer holds; DrawScene uses them to choose a
// program and fill in defaults.
struct GlRenderBackend::GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    uint64_t vertexVersion = 0;
    uint64_t topologyVersion = 0;
    GLsizei indexCount = 0;
    size_t vertexCount = 0;
    uint64_t lastUsed = 0;
    bool hasNormals = false, hasUvs = false, hasColors = false, hasBones = false;
};

// Locations in the sky and overlay programs, looked up once in Build. The scene programs carry
// their own in SceneProgram, as a location belongs to one program.
struct GlRenderBackend::Uniforms {
    GLint skyInverse, skyCamera, skyTop, skyEquator, skyBottom, skyExponent;
    GLint overlayScreen, overlayTexture;
};

GlRenderBackend::GlRenderBackend(Window& window) : _window(window) {}

// Null with `error` set when Build fails; the half-built backend is then destroyed and its
// destructor releases what was made. The scene scale starts at 1, full size.
std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(Window& window, std::string& error, int samples) {
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend(window));
    if (!backend->Build(error)) {
        return nullptr;
    }
    backend->SetPictureQuality({samples, 1});
    return backend;
}

void GlRenderBackend::SetPictureQuality(const PictureQuality& quality) {
    const PictureQuality wanted{quality.samples, std::clamp(quality.sceneScale, MIN_SCENE_SCALE, 1.0f)};
    // Compared with what was asked for, not with what the driver granted. Asking for 8 samples
    // again where 4 were granted therefore does not rebuild the targets.
    if (wanted == _asked) {
        return;
    }
    _asked = wanted;
    _sceneScale = wanted.sceneScale;
    // The sample count has to be settled first, because MakeTargets creates its buffers with it.
    SetUpMultisampling(wanted.samples);
    MakeTargets();
}

// Sets _samples to what the driver can give: a wish for 8 where the limit is 4 becomes 4 with a
// notice. One sample or fewer means off, and the driver is not asked.
void GlRenderBackend::SetUpMultisampling(int samples) {
    _samples = 1;
    if (samples <= 1) {
        return;
    }
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    if (most < 2) {
        _notice = "renderer: this driver has no multisampling; edges stay stepped";
        return;
    }
    if (most < samples) {
        _notice = "renderer: " + std::to_string(samples) + "x multisampling is not available here; using " +
                  std::to_string(most) + "x";
        samples = most;
    }
    _samples = samples;
}

// Chooses the buffers for the current scale and sample count. Below full scale the scene gets its
// own buffer and the overlay goes straight to the window; at full scale with multisampling both
// share _screen; otherwise there is no extra buffer and drawing goes to framebuffer 0. The
// screen's buffers get their size later, in PrepareScreenTargets.
void GlRenderBackend::MakeTargets() {
    _screen.reset();
    _scene.reset();
    _sceneResolve.reset();
    if (_sceneScale < 1) {
        // Stretching needs a single-sample source, so a multisampled scene is averaged first.
        _scene = std::make_unique<OffscreenTarget>(_samples, GL_RGBA8);
        if (_samples > 1) {
            _sceneResolve = std::make_unique<OffscreenTarget>(1, GL_RGBA8);
        }
    } else if (_samples > 1) {
        // GLES copies samples only between equal formats: match the window's alpha. Desktop GL
        // converts, and names the window's buffers otherwise.
        GLint alphaBits = 8;
        if (_window.IsGles()) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK,
                                                  GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
        }
        _screen = std::make_unique<OffscreenTarget>(_samples, alphaBits > 0 ? GL_RGBA8 : GL_RGB8);
    }
    for (auto& [id, t] : _textures) {
        t.multisample.reset();
        // A non-zero framebuffer marks a render target; plain textures need no multisampled twin.
        if (t.framebuffer != 0 && _samples > 1) {
            t.multisample = std::make_unique<OffscreenTarget>(_samples, GL_RGBA8);
            if (!t.multisample->Prepare(t.width, t.height)) {
                StopMultisampling(
                    "renderer: the driver refuses a multisampled render target; edges stay stepped");
                // StopMultisampling has already run this method again with one sample, which
                // rebuilt the lot, so the outer loop must not go on. With one sample this branch
                // cannot be reached, so the nesting ends there.
                return;
            }
        }
    }
}

// Falls back to one sample and rebuilds the targets. _asked stays as it was, so requesting the
// same quality again does not retry what the driver refused.
void GlRenderBackend::StopMultisampling(const char* why) {
    _notice = why;
    _samples = 1;
    MakeTargets();
}

// Sizes whichever buffers exist and returns false at the first refusal. A 1281 pixel width at
// scale 0.5 is 640.5 and rounds to 641; the floor of 1 keeps a tiny or zero-sized window from
// asking for an empty buffer.
bool GlRenderBackend::PrepareScreenTargets(int width, int height) {
    const int sceneWidth =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * _sceneScale)));
    const int sceneHeight =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * _sceneScale)));
    return (!_screen || _screen->Prepare(width, height)) &&
           (!_scene || _scene->Prepare(sceneWidth, sceneHeight)) &&
           (!_sceneResolve || _sceneResolve->Prepare(sceneWidth, sceneHeight));
}

uint32_t GlRenderBackend::ScreenFramebuffer() const {
    return _screen ? _screen->Framebuffer() : 0;
}

// Carries the reduced scene to the screen at full size. It does nothing when no scene has been
// drawn since the last call, so DrawOverlay and ResolveScreen can both call it and the picture is
// copied once.
void GlRenderBackend::ShowScene() {
    if (!_sceneWaiting || !_scene) {
        return;
    }
    _sceneWaiting = false;
    OffscreenTarget* source = _scene.get();
    if (_sceneResolve) {
        // The averaging copy keeps the scene's own size; the stretch follows as a separate copy
        // from the single-sample result.
        if (!_scene->CopyTo(_sceneResolve->Framebuffer(), _sceneResolve->Width(), _sceneResolve->Height())) {
            StopMultisampling(
                "renderer: the driver cannot resolve multisampled pictures; edges stay stepped");
            // The buffers were just replaced, so `source` no longer points at a live one.
            return;
        }
        source = _sceneResolve.get();
    }
    const Vec2 size = DrawableSize();
    if (!source->CopyTo(ScreenFramebuffer(), static_cast<int>(size.x), static_cast<int>(size.y))) {
        DrawSceneAtFullSize(
            "renderer: the driver cannot stretch the scene over the screen; it is drawn at full size");
    }
}

// Gives up the reduced scene but keeps _samples, so with multisampling on MakeTargets now creates
// _screen instead.
void GlRenderBackend::DrawSceneAtFullSize(const char* why) {
    _notice = why;
    _sceneScale = 1;
    MakeTargets();
}

// Finishes the picture in framebuffer 0, the window's own. A waiting scene must be shown first,
// since it may still have to land in the buffer that is copied here.
void GlRenderBackend::ResolveScreen() {
    ShowScene();
    if (_resolved || !_screen) {
        return;
    }
    // ReadPixels may have resolved this frame before EndFrame does; the flag keeps the copy from
    // running twice.
    _resolved = true;
    const Vec2 size = DrawableSize();
    if (!_screen->CopyTo(0, static_cast<int>(size.x), static_cast<int>(size.y))) {
        StopMultisampling("renderer: the driver cannot resolve multisampled pictures; edges stay stepped");
    }
}

// Compiles the programs, looks up their uniforms and makes the buffers and textures that last as
// long as the backend. Returns false with `error` set. It leaves out the picture targets, which
// Create sets up afterwards.
bool GlRenderBackend::Build(std::string& error) {
    const char* preamble = _window.ShaderPreamble();
    // Static meshes skip the skinning code: on software GL the vertex shader runs on our thread.
    // Only cut-out materials get the shader that can discard (see the fragment shader).
    // Untextured materials skip the texture (see the fragment shader).
    const auto variant = [](int i) {
        // Bit 0 is skinning, bit 1 alpha test, bit 2 texture. Variant 5 = 1 + 4 is skinned and
        // textured; DrawScene computes its index from the same bits, so the two must change
        // together.
        return std::string((i & 1) != 0 ? "#define SKINNED 1\n" : "") +
               ((i & 2) != 0 ? "#define ALPHA_TEST 1\n" : "") + ((i & 4) != 0 ? "#define TEXTURED 1\n" : "");
    };
    const std::string bones = "#define BONE_ROW_TEXELS " + std::to_string(BONE_TEXTURE_WIDTH) +
                              "\n#define BONE_ROW_SHIFT " + std::to_string(BONE_TEXTURE_SHIFT) + "\n";
    bool built = true;
    for (int i = 0; i < SCENE_PROGRAMS; ++i) {
        const std::string defines = bones + variant(i);
        _scenePrograms[i].program =
            Link(preamble, gl_shaders::SCENE_VERTEX, gl_shaders::SCENE_FRAGMENT, error, defines.c_str());
        built = built && _scenePrograms[i].program != 0;
    }
    _skyProgram = Link(preamble, gl_shaders::SKY_VERTEX, gl_shaders::SKY_FRAGMENT, error);
    _overlayProgram = Link(preamble, gl_shaders::OVERLAY_VERTEX, gl_shaders::OVERLAY_FRAGMENT, error);
    if (!built || _skyProgram == 0 || _overlayProgram == 0) {
        return false;
    }
    // glGetString may return null, and then _software keeps its value. The names searched for are
    // those of Mesa's software rasterisers.
    if (const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
        const std::string_view name(renderer);
        _software = name.find("llvmpipe") != std::string_view::npos ||
                    name.find("softpipe") != std::string_view::npos ||
                    name.find("swrast") != std::string_view::npos;
    }
    _uniforms = std::make_unique<Uniforms>();
    Uniforms& u = *_uniforms;
    // A uniform that a variant does not use has location -1, and GL ignores writes to -1. That is
    // why DrawScene can set the same uniforms whichever variant is in use.
    const auto at = [](GLuint p, const char* name) { return glGetUniformLocation(p, name); };
    for (SceneProgram& scene : _scenePrograms) {
        const GLuint p = scene.program;
        scene.viewProjection = at(p, "uViewProjection");
        scene.color = at(p, "uColor");
        scene.texture = at(p, "uTexture");
        scene.lit = at(p, "uLit");
        scene.lightDirection = at(p, "uLightDirection");
        scene.lightColor = at(p, "uLightColor");
        scene.ambient = at(p, "uAmbient");
        scene.fog = at(p, "uFog");
        scene.fogColor = at(p, "uFogColor");
        scene.fogRange = at(p, "uFogRange");
        scene.cameraPosition = at(p, "uCameraPosition");
        scene.cutoff = at(p, "uCutoff");
        scene.premultiply = at(p, "uPremultiply");
        scene.bones = at(p, "uBones");
    }
    u.skyInverse = at(_skyProgram, "uInverseViewProjection");
    u.skyCamera = at(_skyProgram, "uCameraPosition");
    u.skyTop = at(_skyProgram, "uTop");
    u.skyEquator = at(_skyProgram, "uEquator");
    u.skyBottom = at(_skyProgram, "uBottom");
    u.skyExponent = at(_skyProgram, "uExponent");
    u.overlayScreen = at(_overlayProgram, "uScreen");
    u.overlayTexture = at(_overlayProgram, "uTexture");

    glGenVertexArrays(1, &_emptyVao);
    glGenBuffers(1, &_instanceBuffer);
    glGenVertexArrays(1, &_overlayVao);
    glGenBuffers(1, &_overlayBuffer);
    // The vertex array records this layout and buffer once. DrawOverlay may later give the buffer
    // new storage, but its name stays the same, so the pointers remain valid.
    glBindVertexArray(_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(OverlayVertex));
    const auto attribute = [stride](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    // The first number is the attribute location and the second the count of floats; both have to
    // agree with the overlay's vertex shader and with OverlayVertex.
    attribute(0, 2, offsetof(OverlayVertex, position));
    attribute(1, 2, offsetof(OverlayVertex, uv));
    attribute(2, 4, offsetof(OverlayVertex, color));
    attribute(3, 2, offsetof(OverlayVertex, local));
    attribute(4, 4, offsetof(OverlayVertex, shape));
    attribute(5, 2, offsetof(OverlayVertex, fill));
    glBindVertexArray(0);

    // One white pixel, which TextureName returns for an id it does not know.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Float textures cannot be filtered on GLES 3.0; texelFetch reads them exactly anyway.
    glGenTextures(1, &_boneTexture);
    glBindTexture(GL_TEXTURE_2D, _boneTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Starts with one row; UploadBones enlarges it when a frame brings more.
    ResizeBoneTexture(1);
    // The comma expression stores the message and yields false, so any GL error raised during
    // set-up fails the build.
    return glGetError() == GL_NO_ERROR || (error = "renderer: GL set-up failed", false);
}

// Deletes GL names directly, so the window's context must still be current at this point. GL skips
// the name 0, which plain textures have for framebuffer and depth.
GlRenderBackend::~GlRenderBackend() {
    for (auto& [serial, mesh] : _meshes) {
        glDeleteVertexArrays(1, &mesh->vao);
        glDeleteBuffers(1, &mesh->vertexBuffer);
        glDeleteBuffers(1, &mesh->indexBuffer);
    }
    for (auto& [id, t] : _textures) {
        glDeleteTextures(1, &t.texture);
        glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteRenderbuffers(1, &t.depth);
    }
    glDeleteTextures(1, &_whiteTexture);
    glDeleteTextures(1, &_boneTexture);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteBuffers(1, &_overlayBuffer);
    glDeleteVertexArrays(1, &_emptyVao);
    glDeleteVertexArrays(1, &_overlayVao);
    for (const SceneProgram& scene : _scenePrograms) {
        glDeleteProgram(scene.program);
    }
    glDeleteProgram(_skyProgram);
    glDeleteProgram(_overlayProgram);
}

Vec2 GlRenderBackend::DrawableSize() const {
    return _window.DrawableSize();
}

namespace {
/// One-byte coverage as white pixels with the coverage as alpha. Done on upload because WebGL 2
/// has no texture swizzle.
std::vector<uint8_t> CoverageAsRgba(const uint8_t* coverage, int width, int height) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> rgba(count * 4, 255);
    // The buffer starts at 255 throughout and just the alpha bytes are replaced: coverage 128
    // becomes 255, 255, 255, 128. With null coverage the loop is skipped and the pixels are opaque
    // white.
    for (size_t i = 0; coverage != nullptr && i < count; ++i) {
        rgba[i * 4 + 3] = coverage[i];
    }
    return rgba;
}

} // namespace

// One channel is taken as coverage; any other count is treated as four-channel RGBA. Four-channel
// pixels may be null, which reserves storage with undefined contents, as CreateRenderTarget does.
TextureId GlRenderBackend::CreateTexture(int width, int height, int channels, const uint8_t* pixels) {
    GpuTexture t;
    t.width = width;
    t.height = height;
    // Remembered because UpdateTexture has to read its input in the same layout.
    t.channels = channels == 1 ? 1 : 4;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (t.channels == 1) {
        const std::vector<uint8_t> rgba = CoverageAsRgba(pixels, width, height);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const TextureId id{_nextTexture++};
    _textures[id.value] = std::move(t);
    return id;
}

// Replaces the whole picture, so `pixels` must match the size and channel count given at creation.
// Unknown ids and render targets are left alone.
void GlRenderBackend::UpdateTexture(TextureId texture, const uint8_t* pixels) {
    const auto it = _textures.find(texture.value);
    if (it == _textures.end() || it->second.framebuffer != 0) {
        return;
    }
    const GpuTexture& t = it->second;
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (t.channels == 1) {
        const std::vector<uint8_t> rgba = CoverageAsRgba(pixels, t.width, t.height);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return;
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

// A texture that can be drawn into: an RGBA colour texture with its own depth buffer. With
// multisampling, drawing goes to a twin buffer, and DrawScene copies the averaged result into this
// texture.
TextureId GlRenderBackend::CreateRenderTarget(int width, int height) {
    const TextureId id = CreateTexture(width, height, 4, nullptr);
    GpuTexture& t = _textures[id.value];
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (_samples > 1) {
        t.multisample = std::make_unique<OffscreenTarget>(_samples, GL_RGBA8);
        if (!t.multisample->Prepare(width, height)) {
            // This drops the twin again along with the others, so the id returned below still
            // works, drawn with one sample.
            StopMultisampling(
                "renderer: the driver refuses a multisampled render target; edges stay stepped");
        }
    }
    return id;
}

void GlRenderBackend::DestroyTexture(TextureId texture) {
    const auto it = _textures.find(texture.value);
    if (it == _textures.end()) {
        return;
    }
    glDeleteTextures(1, &it->second.texture);
    glDeleteFramebuffers(1, &it->second.framebuffer);
    glDeleteRenderbuffers(1, &it->second.depth);
    _textures.erase(it);
}

// Falls back to the white texture for an id that was destroyed or not created here, so there is
// still something valid to bind.
uint32_t GlRenderBackend::TextureName(TextureId id) const {
    const auto it = _textures.find(id.value);
    return it == _textures.end() ? _whiteTexture : it->second.texture;
}

// Brings the mesh's GL buffers up to date and returns them. An unchanged mesh costs a lookup and a
// few comparisons; changed vertices are rewritten in place; a changed topology or vertex count
// lays out the buffer again. Afterwards the mesh's vertex buffer may be bound, so DrawScene binds
// the instance buffer itself.
GlRenderBackend::GpuMesh& GlRenderBackend::Upload(const Mesh& mesh) {
    auto& slot = _meshes[mesh.Serial()];
    if (slot == nullptr) {
        slot = std::make_unique<GpuMesh>();
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vertexBuffer);
        glGenBuffers(1, &slot->indexBuffer);
    }
    GpuMesh& g = *slot;
    // Set before the early return, so a mesh that is drawn but does not change is not evicted.
    g.lastUsed = _frame;
    const bool rebuild = g.topologyVersion != mesh.TopologyVersion() || g.vertexCount != mesh.VertexCount();
    if (!rebuild && g.vertexVersion == mesh.VertexVersion()) {
        return g;
    }
    // One interleaved-by-block buffer: positions, then normals, UVs and colours.
    const size_t n = mesh.VertexCount();
    // An optional array counts as present when it has one entry per vertex; any other length is
    // treated as missing.
    g.hasNormals = mesh.normals.size() == n;
    g.hasUvs = mesh.uvs.size() == n;
    g.hasColors = mesh.colors.size() == n;
    const size_t positionBytes = n * sizeof(Vec3);
    const size_t normalBytes = g.hasNormals ? n * sizeof(Vec3) : 0;
    const size_t uvBytes = g.hasUvs ? n * sizeof(Vec2) : 0;
    const size_t colorBytes = g.hasColors ? n * sizeof(Color) : 0;
    // boneIndices is read below for the same n entries as boneWeights, so it must be at least as
    // long.
    g.hasBones = mesh.IsSkinned() && mesh.boneWeights.size() == n;
    const size_t boneBytes = g.hasBones ? n * sizeof(Vec4) : 0;
    const size_t total = positionBytes + normalBytes + uvBytes + colorBytes + 2 * boneBytes;
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    if (rebuild) {
        // Reserves storage without data; the blocks are written one after another below. When just
        // the vertices changed, the old storage and layout are reused.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total), nullptr,
                     mesh.IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    }
    size_t offset = 0;
    // Writes one block and returns where it starts. With 100 vertices, normals and UVs, the
    // positions take bytes 0 to 1199, normals start at 1200 and UVs at 2400, for a total of 3200.
    const auto block = [&](const void* data, size_t bytes) {
        if (bytes > 0) {
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                            data);
        }
        const size_t start = offset;
        offset += bytes;
        return start;
    };
    const size_t positionAt = block(mesh.positions.data(), positionBytes);
    const size_t normalAt = block(mesh.normals.data(), normalBytes);
    const size_t uvAt = block(mesh.uvs.data(), uvBytes);
    const size_t colorAt = block(mesh.colors.data(), colorBytes);
    const size_t bonesAt = block(mesh.boneIndices.data(), boneBytes);
    const size_t weightsAt = block(mesh.boneWeights.data(), boneBytes);
    if (rebuild) {
        const auto attribute = [](GLuint index, GLint size, bool present, size_t at) {
            if (present) {
                glEnableVertexAttribArray(index);
                // Stride 0 means the values of a block lie directly one after another.
                glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(at));
            } else {
                glDisableVertexAttribArray(index);
            }
        };
        attribute(0, 3, true, positionAt);
        attribute(1, 3, g.hasNormals, normalAt);
        attribute(2, 2, g.hasUvs, uvAt);
        attribute(3, 4, g.hasColors, colorAt);
        attribute(10, 4, g.hasBones, bonesAt);
        attribute(11, 4, g.hasBones, weightsAt);
        // The index buffer binding is part of the vertex array's state, so g.vao must be bound
        // here; drawing then needs nothing but the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        g.indexCount = static_cast<GLsizei>(mesh.indices.size());
        g.vertexCount = n;
        g.topologyVersion = mesh.TopologyVersion();
        // Instance attributes come from the shared instance buffer, re-pointed per draw.
        for (GLuint i = 4; i <= 9; ++i) {
            // With divisor 1 the value advances per instance instead of per vertex. Locations 4 to
            // 7 take the matrix columns, 8 the tint and 9 the first bone texel.
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
    }
    g.vertexVersion = mesh.VertexVersion();
    return g;
}

// Starts a frame: resets the copy flags, fits the targets to the window's current size and clears
// them. It must come before DrawScene, which relies on the buffers having been prepared.
void GlRenderBackend::BeginFrame() {
    ++_frame;
    _resolved = false;
    _sceneWaiting = false;
    const Vec2 size = DrawableSize();
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    // Fallbacks go one step at a time. Multisampling is dropped first, which leaves at most the
    // reduced scene buffer to prepare; if that is refused too, the second check drops it and
    // drawing goes straight to the window.
    if (!PrepareScreenTargets(width, height) && _samples > 1) {
        StopMultisampling("renderer: the driver refuses a multisampled screen buffer; edges stay stepped");
    }
    if (!PrepareScreenTargets(width, height)) {
        DrawSceneAtFullSize(
            "renderer: the driver refuses a smaller scene buffer; the scene is drawn at full size");
    }
    // glClear leaves depth untouched while depth writes are off, so they are switched on first.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    if (_scene) {
        glBindFramebuffer(GL_FRAMEBUFFER, _scene->Framebuffer());
        glViewport(0, 0, _scene->Width(), _scene->Height());
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, ScreenFramebuffer());
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// New storage loses the old contents. UploadBones writes the frame's texels right after, so
// nothing has to be carried over.
void GlRenderBackend::ResizeBoneTexture(int rows) {
    glBindTexture(GL_TEXTURE_2D, _boneTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, BONE_TEXTURE_WIDTH, rows, 0, GL_RGBA, GL_FLOAT, nullptr);
    _boneRows = rows;
}

void GlRenderBackend::UploadBones(const std::vector<Vec4>& texels) {
    if (texels.empty()) {
        return;
    }
    const auto count = static_cast<int>(texels.size());
    // Rounds up: 2500 texels need (2500 + 1023) / 1024 = 3 rows.
    const int rows = (count + BONE_TEXTURE_WIDTH - 1) / BONE_TEXTURE_WIDTH;
    if (rows > _boneRows) {
        // At least doubling keeps a slowly growing crowd from reallocating each frame: going from
        // 2 rows to a need of 3 gives 4.
        ResizeBoneTexture(std::max(rows, _boneRows * 2));
    } else {
        glBindTexture(GL_TEXTURE_2D, _boneTexture);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const int fullRows = count / BONE_TEXTURE_WIDTH;
    if (fullRows > 0) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, BONE_TEXTURE_WIDTH, fullRows, GL_RGBA, GL_FLOAT,
                        texels.data());
    }
    // The last, partly filled row goes up separately, because a full-width upload would read past
    // the end of the vector. For 2500 texels, two full rows take 2048 and the remaining 452 go
    // into row 2.
    if (const int rest = count - fullRows * BONE_TEXTURE_WIDTH; rest > 0) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, fullRows, rest, 1, GL_RGBA, GL_FLOAT,
                        texels.data() + static_cast<size_t>(fullRows) * BONE_TEXTURE_WIDTH);
    }
}

void GlRenderBackend::DrawSky(const SceneFrame& frame) {
    const Uniforms& u = *_uniforms;
    glUseProgram(_skyProgram);
    const Mat4 inverse = glm::inverse(frame.projection * frame.view);
    glUniformMatrix4fv(u.skyInverse, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(u.skyCamera, 1, glm::value_ptr(frame.cameraPosition));
    SetRgbUniform(u.skyTop, frame.settings.skyTop);
    SetRgbUniform(u.skyEquator, frame.settings.skyEquator);
    SetRgbUniform(u.skyBottom, frame.settings.skyBottom);
    // Keeps the exponent above zero; 0 or a negative setting becomes 0.01.
    glUniform1f(u.skyExponent, std::max(0.01f, frame.settings.skyExponent));
    // At the far plane behind the opaque scene: only the pixels it leaves open are shaded.
    glEnable(GL_DEPTH_TEST);
    // The depth buffer is cleared to 1, the far plane itself, so a sky at that depth passes with
    // "less or equal" but would fail with "less".
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // No attributes are bound, so the vertex shader has to make the triangle's three corners
    // itself. Core GL still wants some vertex array bound to draw.
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Draws one camera's view into the screen's scene buffer or a render target. Frame-wide data goes
// up first, then the batches in the order given. It ends with the screen's framebuffer bound and
// depth writes on.
void GlRenderBackend::DrawScene(const SceneFrame& frame) {
    GLuint framebuffer = _scene ? _scene->Framebuffer() : ScreenFramebuffer();
    Vec2 viewport = _scene ? Vec2(static_cast<float>(_scene->Width()), static_cast<float>(_scene->Height()))
                           : frame.viewportSize;
    GpuTexture* target = nullptr;
    if (frame.target) {
        viewport = frame.viewportSize;
        const auto it = _textures.find(frame.target.value);
        target = it != _textures.end() ? &it->second : nullptr;
        framebuffer = target == nullptr     ? 0
                      : target->multisample ? target->multisample->Framebuffer()
                                            : target->framebuffer;
    }
    // Stays set when a render target is drawn after the screen's scene, because that scene still
    // waits for ShowScene.
    _sceneWaiting = _sceneWaiting || (!frame.target && _scene);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
    glDepthMask(GL_TRUE);
    const Color bg = frame.background;
    // The screen is cleared opaque; a render target keeps the background's own alpha, so it can be
    // transparent where nothing is drawn.
    glClearColor(bg.r, bg.g, bg.b, frame.target ? bg.a : 1.0f);
    glClear(frame.clear == CameraClear::DepthOnly ? GL_DEPTH_BUFFER_BIT
                                                  : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // All instances of the frame go up in one upload.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const size_t bytes = frame.instances.size() * sizeof(InstanceData);
    if (bytes > _instanceCapacity) {
        // Grows to the need or to double, whichever is more: from 1000 bytes, a need of 1200 gives
        // 2000 and a need of 5000 gives 5000.
        _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), frame.instances.data());
    }
    UploadBones(frame.boneTexels);

    const Mat4 viewProjection = frame.projection * frame.view;
    const RenderSettings& s = frame.settings;
    const Vec3 light = glm::normalize(s.lightDirection);
    // Uniform values belong to a program, and the batches below switch between programs, so each
    // one gets the frame's values up front.
    for (const SceneProgram& scene : _scenePrograms) {
        glUseProgram(scene.program);
        glUniformMatrix4fv(scene.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(scene.lightDirection, 1, glm::value_ptr(light));
        SetRgbUniform(scene.lightColor, s.lightColor, s.lightIntensity);
        SetRgbUniform(scene.ambient, s.ambientColor);
        SetRgbUniform(scene.fogColor, s.fogColor);
        glUniform2f(scene.fogRange, s.fogStart, s.fogEnd);
        glUniform3fv(scene.cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
        glUniform1i(scene.texture, 0);
        glUniform1i(scene.bones, 1);
    }
    const SceneProgram* current = nullptr;
    // Counts as done from the start for the other clear modes, so they get no sky.
    bool skyDrawn = frame.clear != CameraClear::Sky;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _boneTexture);
    // Unit 0 must be active again before the loop, since the materials' textures are bound to
    // whichever unit is active.
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes face out clockwise in our left-handed frame, and so on the screen: the faces turned
    // away are skipped before the driver sets them up and fills them.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Mirrors GL's culling switch, so the loop changes it just when a batch differs from the one
    // before.
    bool culling = false;
    glDisable(GL_CULL_FACE);

    for (const DrawBatch& batch : frame.batches) {
        // Transparent batches blend with what is behind them, so the sky has to be there before
        // the first one. Drawn later, it would cover those that write no depth.
        if (!skyDrawn && batch.state.IsTransparentQueue()) {
            DrawSky(frame);
            skyDrawn = true;
            // DrawSky changed the program and switched culling off, so both remembered values are
            // reset to match.
            current = nullptr;
            culling = false;
        }
        GpuMesh& mesh = Upload(*batch.mesh);
        const Material& m = *batch.material;
        const RenderState& state = batch.state;
        const bool textured = static_cast<bool>(m.Texture());
        // The same bits as the variants in Build: a skinned, textured mesh without alpha test
        // gives 1 + 0 + 4 = 5.
        const SceneProgram* wanted =
            &_scenePrograms[(mesh.hasBones ? 1 : 0) + (state.alphaTest ? 2 : 0) + (textured ? 4 : 0)];
        if (wanted != current) {
            current = wanted;
            glUseProgram(current->program);
        }
        const SceneProgram& u = *current;
        SetColorUniform(u.color, m.GetColor());
        // Without normals there is nothing to light by, so the mesh is drawn unlit whatever its
        // material says.
        glUniform1i(u.lit, m.IsLit() && mesh.hasNormals ? 1 : 0);
        glUniform1i(u.fog, s.fogEnabled && m.UsesFog() ? 1 : 0);
        glUniform1f(u.cutoff, state.alphaCutoff);
        glUniform1i(u.premultiply, state.premultiply ? 1 : 0);
        if (textured) {
            glBindTexture(GL_TEXTURE_2D, TextureName(m.Texture()));
        }
        if (state.Blends()) {
            glEnable(GL_BLEND);
            glBlendFunc(GlFactor(state.src), GlFactor(state.dst));
        } else {
            glDisable(GL_BLEND);
        }
        glDepthMask(state.zWrite ? GL_TRUE : GL_FALSE);
        if (state.cullBack != culling) {
            culling = state.cullBack;
            if (culling) {
                glEnable(GL_CULL_FACE);
            } else {
                glDisable(GL_CULL_FACE);
            }
        }

        glBindVertexArray(mesh.vao);
        // A disabled attribute reads one constant value for the whole draw. That constant is
        // context state and not part of the vertex array, so it is set again for each draw: normal
        // up, UV zero, colour white.
        if (!mesh.hasNormals) {
            glVertexAttrib3f(1, 0, 1, 0);
        }
        if (!mesh.hasUvs) {
            glVertexAttrib2f(2, 0, 0);
        }
        if (!mesh.hasColors) {
            glVertexAttrib4f(3, 1, 1, 1, 1);
        }
        // glVertexAttribPointer records the buffer bound at the time, and Upload may have left the
        // mesh's own there.
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        // GLES 3.0 has no draw call with a first instance, so the attributes are pointed at the
        // batch's first record instead: firstInstance 10 starts 10 records in.
        const size_t base = static_cast<size_t>(batch.firstInstance) * sizeof(InstanceData);
        const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
        for (GLuint column = 0; column < 4; ++column) {
            // A matrix takes four locations, one per column. The columns are read from the very
            // start of the record, so the matrix must stay the first member of InstanceData.
            glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + column * sizeof(Vec4)));
        }
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, tint)));
        glVertexAttribPointer(9, 1, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, firstBoneTexel)));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instanceCount));
    }
    if (!skyDrawn) {
        DrawSky(frame);
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    // Averages the twin into the target's own texture, which is what later draws sample. If the
    // driver cannot, the twin goes and later frames draw into the target directly.
    if (target != nullptr && target->multisample &&
        !target->multisample->CopyTo(target->framebuffer, target->width, target->height)) {
        StopMultisampling("renderer: the driver cannot resolve multisampled pictures; edges stay stepped");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, ScreenFramebuffer());
}

// Draws the flat layer over the finished scene in command order, without depth, so later commands
// cover earlier ones. The scene is shown even when there are no commands.
void GlRenderBackend::DrawOverlay(const OverlayFrame& frame) {
    ShowScene(); // under the overlay, at full size
    if (frame.commands.empty()) {
        return;
    }
    const Vec2 size = DrawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, ScreenFramebuffer());
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha is blended by its own rule so an opaque picture stays opaque: 0.5 drawn over 1 gives
    // 0.5 + 1 * 0.5 = 1. With the colour factors it would be 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_overlayProgram);
    glUniform2f(_uniforms->overlayScreen, size.x, size.y);
    glUniform1i(_uniforms->overlayTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayBuffer);
    const size_t bytes = frame.vertices.size() * sizeof(OverlayVertex);
    if (bytes > _overlayCapacity) {
        _overlayCapacity = std::max(bytes, _overlayCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_overlayCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), frame.vertices.data());
    for (const OverlayCommand& c : frame.commands) {
        if (c.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // GL counts scissor boxes from the bottom left in pixels, and the clip is passed on
            // unconverted, so it must already be in that form.
            glScissor(static_cast<GLint>(c.clip.x), static_cast<GLint>(c.clip.y),
                      static_cast<GLsizei>(c.clip.width), static_cast<GLsizei>(c.clip.height));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, TextureName(c.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.firstVertex), static_cast<GLsizei>(c.vertexCount));
    }
    // Clears and framebuffer copies obey the scissor box too; left on, it would cut off
    // ResolveScreen's copy and the next frame's clear.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Fills `rgba` with width * height * 4 bytes, bottom row first as GL delivers them. Call it before
// EndFrame, because the back buffer's contents are undefined after a swap.
bool GlRenderBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    const Vec2 size = DrawableSize();
    width = static_cast<int>(size.x);
    height = static_cast<int>(size.y);
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // The window's own buffer has the full picture only after the pending copies, so they are made
    // now; EndFrame then skips them.
    ResolveScreen();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

// Finishes the picture, shows it, then frees the buffers of meshes that have gone unused for too
// long.
void GlRenderBackend::EndFrame() {
    ResolveScreen();
    _window.SwapBuffers();
    std::erase_if(_meshes, [this](auto& entry) {
        GpuMesh& g = *entry.second;
        // At frame 700, a mesh last used in frame 101 is 599 frames old and stays; one from frame
        // 100 reaches 600 and goes.
        if (_frame - g.lastUsed < MESH_EVICT_FRAMES) {
            return false;
        }
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vertexBuffer);
        glDeleteBuffers(1, &g.indexBuffer);
        return true;
    });
}

} // namespace crowdrig
