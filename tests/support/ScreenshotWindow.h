#pragma once
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

#include <filesystem>
#include <memory>
#include <string>

namespace crowdrig {
class World;
}

namespace crowdrig::test {

/// A hidden GL window and its backend for the window tests, most of which save a picture. Declare
/// it before the world that draws into it, so that the world's GL objects go while the context
/// still lives.
class ScreenshotWindow final {
public:
    /// The window is always hidden; `driver` is the SDL video driver to open it on.
    explicit ScreenshotWindow(WindowSettings settings = {}, const char* driver = "offscreen");
    ~ScreenshotWindow();
    ScreenshotWindow(const ScreenshotWindow&) = delete;
    ScreenshotWindow& operator=(const ScreenshotWindow&) = delete;

    /// False when SDL could not open a window here (no display): the test skips.
    bool HasWindow() const { return _window != nullptr; }
    /// A window with a GL backend; when false, Error() says why.
    bool IsOpen() const { return _window != nullptr && (_backend != nullptr || _backendTaken); }
    const std::string& Error() const { return _error; }
    Window& GetWindow() { return *_window; }

    /// The GL backend, handed out once, for whoever makes the RenderSystem.
    std::unique_ptr<RenderBackend> TakeBackend();
    /// The world's RenderSystem drawing into this window.
    RenderSystem& AddRenderSystem(World& world);

    /// A picture under the build folder (`build/<name>`), its folders made.
    static std::filesystem::path ShotFile(const std::filesystem::path& name);

private:
    std::string _error;
    std::unique_ptr<Window> _window;
    std::unique_ptr<RenderBackend> _backend;
    bool _backendTaken = false;
};

/// The game's daytime sky gradient, top to bottom.
void ApplyMeadowSky(RenderSettings& look);

} // namespace crowdrig::test
