#pragma once
#include "engine/core/SettingsCheck.h"

#include "engine/math/Math.h"
#include <vector>

#include <memory>
#include <string>

struct SDL_Window;

namespace crowdrig {

struct WindowSettings {
    std::string title = "Crowd Rig";
    int width = 540; // portrait 9:16
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    bool visible = true;
    /// GLES 3.0 instead of desktop GL 3.3 core (phones).
    bool gles = false;

    std::vector<std::string> Problems() const {
        return SettingsCheck("WindowSettings")
            .Within("width", width, 1, 16384)
            .Within("height", height, 1, 16384)
            .Problems();
    }
};

/// An SDL window with a GL context made current. Events are pumped by the input side
/// (SdlPointerSource) at the start of each frame; this class only shows pictures.
class Window final {
public:
    /// Starts SDL video if needed. Null with `error` set when no GL context can be made.
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Native() const { return _window; }
    /// Pixels of the GL surface (more than the window size on high-DPI screens).
    Vec2 DrawableSize() const;
    bool IsGles() const { return _gles; }
    /// The first lines of every shader for this context's GL flavour.
    const char* ShaderPreamble() const;
    void SwapBuffers();
    /// Sleeps out the rest of a frame at `framesPerSecond` when vsync does not pace us
    /// (-1: no limit). Wall-clock pacing for window mode only; simulation never reads it.
    void WaitForFrame(int framesPerSecond);

private:
    Window() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _gles = false;
    bool _vsync = false;
    uint64_t _lastFrameTicks = 0;
};

} // namespace crowdrig
