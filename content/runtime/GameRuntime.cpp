/*
 * Assembles a run of the game in one long Create call and takes it down again in the destructor.
 * The render backend is settled first because its drawable size goes into the WorldConfig. The
 * stores and the localization follow, the two steps that can fail, and after them the platform
 * services and engine systems. Hooks and content are registered last, on a world that already has
 * its systems. The runtime owns the world and the binding, while its render, UI and pointer
 * members are plain pointers to objects handed to the world.
 */
#include "content/runtime/GameRuntime.h"

#include "content/audio/GameSoundBank.h"
#include "content/runtime/AllContent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioService.h"
#include "engine/camera/CameraSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileAnalyticsDelivery.h"
#include "engine/platform/FileLocalization.h"
#include "engine/platform/OpenDatabaseKeepingDamaged.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingAnalyticsDelivery.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/RecordingKeyValueStore.h"
#include "engine/platform/SdlDeviceFacts.h"
#include "engine/platform/SdlHaptics.h"
#include "engine/platform/SqliteDatabase.h"
#include "engine/platform/SqliteKeyValueStore.h"
#include "engine/platform/StorePlayerPrefs.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldBuilder.h"
#include "game/camera/AutoQuality.h"
#include "game/settings/GameSetting.h"

namespace crowdrig {

namespace {

constexpr const char* SAVE_FILE = "save.sqlite";
constexpr const char* ANALYTICS_FILE = "analytics.jsonl";

// OpenStores returns this with both stores set or not at all, so Create can move them out without
// checking them.
struct Stores {
    std::unique_ptr<KeyValueStore> records;
    std::unique_ptr<KeyValueStore> prefs;
};

/// Records and preferences in one database file, each in its own table; in memory without a folder.
std::optional<Stores> OpenStores(const std::filesystem::path& dataFolder, const Log& log,
                                 std::string& error) {
    if (dataFolder.empty()) {
        // Two separate stores, so a key used in both records and preferences does not clash, just
        // as the two tables keep them apart on disk.
        return Stores{std::make_unique<RecordingKeyValueStore>(), std::make_unique<RecordingKeyValueStore>()};
    }
    std::string notice;
    // Shared because both stores below are created on this one database.
    std::shared_ptr<SqliteDatabase> database =
        OpenDatabaseKeepingDamaged(dataFolder / SAVE_FILE, notice, error);
    // Logged before the null check, so a notice reaches the log even when the opening fails.
    if (!notice.empty()) {
        log.Error(notice);
    }
    if (database == nullptr) {
        return std::nullopt;
    }
    auto records = SqliteKeyValueStore::Create(database, SqliteKeyValueStore::RECORDS_TABLE, error);
    // Skipped when the records table failed, which leaves the first failure's reason in `error`.
    auto prefs =
        records ? SqliteKeyValueStore::Create(database, SqliteKeyValueStore::PREFS_TABLE, error) : nullptr;
    if (records == nullptr || prefs == nullptr) {
        return std::nullopt;
    }
    return Stores{std::move(records), std::move(prefs)};
}

} // namespace

// Takes the config by value and moves the backend, pointer and audio out of it, so the caller has
// given them up even when null comes back. On an early return the half-built runtime is destroyed
// with its render and UI pointers still null, which the destructor allows for.
std::unique_ptr<GameRuntime> GameRuntime::Create(RuntimeConfig config, std::string& error) {
    std::unique_ptr<GameRuntime> runtime(new GameRuntime());
    runtime->_assetsFolder = config.assetsFolder;

    std::unique_ptr<RenderBackend> backend = std::move(config.backend);
    if (backend == nullptr) {
        backend = std::make_unique<NullRenderBackend>(config.headlessScreen);
    }
    // Read before the backend is moved into the render system further down. The size is cut to
    // whole pixels for the device, and the safe area covers the full surface.
    const Vec2 screen = backend->DrawableSize();

    WorldConfig worldConfig;
    worldConfig.seed = config.seed;
    worldConfig.device.version = config.version;
    worldConfig.device.screenWidth = static_cast<int>(screen.x);
    worldConfig.device.screenHeight = static_cast<int>(screen.y);
    worldConfig.device.safeArea = {0, 0, screen.x, screen.y};
    if (config.deviceHaptics) {
        worldConfig.device.platform = PlatformKind::Desktop;
    }
    runtime->_world = std::make_unique<World>(worldConfig);
    World& world = *runtime->_world;

    std::optional<Stores> stores = OpenStores(config.dataFolder, world.GetLog(), error);
    if (!stores) {
        // OpenStores has put the cause in `error`; it is kept behind the folder's path in the new
        // text.
        error = "cannot open the save store in " + config.dataFolder.string() + ": " + error;
        return nullptr;
    }
    std::unique_ptr<Localization> localization =
        FileLocalization::Load(config.assetsFolder / "localization", world.GetLog(), error);
    if (localization == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Haptics> haptics;
    if (config.deviceHaptics) {
        haptics = std::make_unique<SdlHaptics>();
    } else {
        haptics = std::make_unique<RecordingHaptics>();
    }

    PlatformServices& services = world.AddSystem<PlatformServices>(
        std::move(stores->records),
        std::make_unique<StorePlayerPrefs>(std::move(stores->prefs), world.GetLog()), std::move(haptics),
        std::move(localization));
    services.SetDeviceFacts(std::make_unique<SdlDeviceFacts>());
    if (config.dataFolder.empty()) {
        services.SetAnalytics(std::make_unique<RecordingAnalyticsDelivery>());
    } else {
        // The callback holds the world's log by reference, so the delivery must not outlive the
        // world.
        const Log& log = world.GetLog();
        services.SetAnalytics(std::make_unique<FileAnalyticsDelivery>(
            config.dataFolder / ANALYTICS_FILE, [&log](const std::string& why) { log.Error(why); }));
    }
    std::unique_ptr<PointerSource> pointer = std::move(config.pointer);
    if (pointer == nullptr) {
        auto scripted = std::make_unique<ScriptedPointer>();
        // The plain pointer is taken before ownership moves on to the input system. With a pointer
        // source from the config it stays null.
        runtime->_scripted = scripted.get();
        pointer = std::move(scripted);
    }
    // Each system runs at its own step of the frame, whatever the order here.
    WorldBuilder build(world);
    build.Input(std::move(pointer));
    build.Physics();
    build.Tweens();
    runtime->_ui = &build.Ui();
    build.Cameras();
    runtime->_render = &build.Render(std::move(backend));
    std::unique_ptr<AudioService> audio = std::move(config.audio);
    if (audio == nullptr) {
        audio = std::make_unique<NullAudioService>();
    }
    DefineGameSounds(world.AddSystem<AudioSystem>(std::move(audio)).Service());

    runtime->_binding = std::make_unique<GameWorld::Binding>(world);
    GameSetting::AddStartupHook(world, config.assetsFolder);
    AutoQuality::AddAfterFirstSceneHook(world); // rates the device once the first scene stands
    RegisterAllContent(world, config.assetsFolder);
    return runtime;
}

// Handles a runtime that Create gave up on as well as a complete one: the overlay is removed only
// if both systems were made, and resetting an empty pointer does nothing.
GameRuntime::~GameRuntime() {
    if (_render != nullptr && _ui != nullptr) {
        _render->RemoveOverlay(*_ui);
    }
    // The world goes first, so the binding still stands while its objects are destroyed. Left to
    // the compiler, members die in reverse order of declaration and the binding would go before
    // the world.
    _world.reset();
    _binding.reset();
}

// The name has to match the one RegisterAllContent registers for the launch scene.
bool GameRuntime::Boot() {
    return _world->Boot("Launch");
}

// Asks the backend on each call, whereas the screen size in the world's device data is the one
// read in Create.
Vec2 GameRuntime::ScreenSize() const {
    return _render->Backend().DrawableSize();
}

} // namespace crowdrig
