/*
 * Opens an SDL window with an OpenGL or GLES context and paces its frames. Creation runs in a
 * fixed order: settings are checked, video is started, context attributes are set, then window and
 * context are made and the version is tested. A failure on the way fills the error text and
 * returns null. The profile chosen there also decides which shader header is handed out later.
 */
#include "engine/render/Window.h"

#include "engine/render/detail/GlApi.h"

#include <SDL.h>

namespace crowdrig {

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string& error) {
    if (const std::vector<std::string> problems = settings.Problems(); !problems.empty()) {
        error = "window: " + JoinProblems(problems);
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("window: SDL video failed: ") + SDL_GetError();
        return nullptr;
    }
    // Attributes are global to SDL and read when the window and context are made: clear what an
    // earlier window left, and set them all before creating this one.
    SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
    const bool gles = true; // WebGL 2
#else
    const bool gles = settings.gles;
#endif
    if (gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= settings.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= settings.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0;
    flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    // Owned from here on, so each early return below lets the destructor release whatever was made
    // by then.
    std::unique_ptr<Window> window(new Window());
    window->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height, flags);
    if (window->_window == nullptr) {
        error = std::string("window: cannot open a GL window: ") + SDL_GetError();
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (window->_context == nullptr) {
        error = std::string("window: cannot make a GL context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    window->_gles = gles;
    // The swap interval belongs to the current context, so this must follow SDL_GL_MakeCurrent.
    // The flag records whether vsync was granted, not merely asked for.
    window->_vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync) {
        SDL_GL_SetSwapInterval(0);
    }
#ifdef __EMSCRIPTEN__
    const int version = 30; // a browser gives WebGL 2 (GLES 3.0) or no context at all
#else
    const int version = epoxy_gl_version();
#endif
    // Versions are major * 10 + minor: a desktop context of 32 is refused as "GL 3.2", while GLES
    // passes from 30.
    if (version < (gles ? 30 : 33)) {
        error = "window: GL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                " is older than the renderer needs";
        return nullptr;
    }
    return window;
}

Window::~Window() {
    // The context goes before the window it was made for; either may be null after a failed
    // Create.
    if (_context != nullptr) {
        SDL_GL_DeleteContext(_context);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
}

Vec2 Window::DrawableSize() const {
    int w = 0;
    int h = 0;
    // In pixels, which on a high-DPI display can outnumber the window's own units.
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

const char* Window::ShaderPreamble() const {
    // GLSL wants #version ahead of everything else, so this goes at the very start of a source. ES
    // fragment shaders have no default float precision, hence the extra lines.
    return _gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_window);
}

void Window::WaitForFrame(int framesPerSecond) {
#ifdef __EMSCRIPTEN__
    framesPerSecond = 0; // the browser's animation frames pace the page
#endif
    if (framesPerSecond <= 0) {
        return;
    }
    // Whole milliseconds, rounded down: 60 gives 16, and rates above 1000 give 0, which means no
    // wait.
    const uint64_t frameMs = 1000u / static_cast<uint64_t>(framesPerSecond);
    const uint64_t now = SDL_GetTicks64();
    // Zero stands for no earlier frame. At 60 a second, with the last frame at 1000 and now at
    // 1010, this sleeps 6 ms; the comparison also keeps the unsigned subtraction from wrapping.
    if (_lastFrameTicks != 0 && now < _lastFrameTicks + frameMs) {
        SDL_Delay(static_cast<Uint32>(_lastFrameTicks + frameMs - now));
    }
    // Read again after the sleep, so the next frame is timed from the real end of this one and a
    // late frame isn't made up for by shorter ones.
    _lastFrameTicks = SDL_GetTicks64();
}

} // namespace crowdrig
