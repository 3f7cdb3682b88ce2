#pragma once
#include "engine/audio/AudioService.h"
#include "engine/core/World.h"
#include "engine/input/PointerSource.h"
#include "engine/render/RenderBackend.h"
#include "game/core/GameWorld.h"

#include <filesystem>
#include <memory>
#include <string>

namespace crowdrig {

class RenderSystem;
class ScriptedPointer;
class UiSystem;

/// How one run of the game is set up.
struct RuntimeConfig {
    /// The data files: settings, levels, localization.
    std::filesystem::path assetsFolder;
    /// Where the save store, preferences and analytics log live; empty keeps everything in
    /// memory (tests that do not look at files).
    std::filesystem::path dataFolder;
    uint64_t seed = 1;
    std::string version = "0.1.0";
    /// Null: a headless run (no GL call) of `headlessScreen` pixels.
    std::unique_ptr<RenderBackend> backend;
    Vec2 headlessScreen{540, 960};
    /// Null: a scripted pointer, reachable with ScriptedInput().
    std::unique_ptr<PointerSource> pointer;
    /// Real rumble through SDL (window runs); recorded pulses otherwise.
    bool deviceHaptics = false;
    /// Null: silence (a NullAudioService). The game's sounds are defined on it here.
    std::unique_ptr<AudioService> audio;
};

/// The composition root: one World with every engine system, the device services, the game's
/// statics bound to it, every template and scene registered. Boot() loads "Launch".
class GameRuntime final {
public:
    /// Null with `error` set when a service cannot be made (an unwritable data folder, a broken
    /// localization file).
    static std::unique_ptr<GameRuntime> Create(RuntimeConfig config, std::string& error);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    World& GetWorld() { return *_world; }
    RenderSystem& Render() { return *_render; }
    UiSystem& Ui() { return *_ui; }
    /// The scripted pointer of a run made without a pointer source; null otherwise.
    ScriptedPointer* ScriptedInput() { return _scripted; }
    /// Loads the settings (stopping on a problem, one line each) and builds "Launch".
    bool Boot();
    /// Screen size of the drawing surface in pixels.
    Vec2 ScreenSize() const;

private:
    GameRuntime() = default;

    std::unique_ptr<World> _world;
    std::unique_ptr<GameWorld::Binding> _binding;
    RenderSystem* _render = nullptr;
    UiSystem* _ui = nullptr;
    ScriptedPointer* _scripted = nullptr;
    std::filesystem::path _assetsFolder;
};

} // namespace crowdrig
