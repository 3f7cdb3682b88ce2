/*
 * Opens a hidden window with a GL backend, then hands that backend to a world's RenderSystem while
 * keeping the window itself.
 */
#include "tests/support/ScreenshotWindow.h"

#include "engine/core/World.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/world/WorldBuilder.h"

#include <SDL.h>

namespace crowdrig::test {

ScreenshotWindow::ScreenshotWindow(WindowSettings settings, const char* driver) {
    // SDL reads this hint when its video subsystem starts, so it is set before the window is
    // created.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    settings.visible = false;
    _window = Window::Create(settings, _error);
    if (_window != nullptr) {
        _backend = GlRenderBackend::Create(*_window, _error);
    }
}

ScreenshotWindow::~ScreenshotWindow() {
    _backend.reset(); // GL objects go while the context lives
    _window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<RenderBackend> ScreenshotWindow::TakeBackend() {
    // Remembers the handover, so IsOpen() stays true after the move empties _backend; a second
    // call returns null.
    _backendTaken = _backendTaken || _backend != nullptr;
    return std::move(_backend);
}

RenderSystem& ScreenshotWindow::AddRenderSystem(World& world) {
    return WorldBuilder(world).Render(TakeBackend());
}

std::filesystem::path ScreenshotWindow::ShotFile(const std::filesystem::path& name) {
    const std::filesystem::path file = std::filesystem::path(CROWDRIG_SOURCE_DIR) / "build" / name;
    // A name with folders works too: "a/b.png" makes build/a first.
    std::filesystem::create_directories(file.parent_path());
    return file;
}

void ApplyMeadowSky(RenderSettings& look) {
    look.skyTop = Color::FromHex(0x5EB8FF);
    look.skyEquator = Color::FromHex(0xCDEBFF);
    look.skyBottom = Color::FromHex(0xFFF4E0);
}

} // namespace crowdrig::test
