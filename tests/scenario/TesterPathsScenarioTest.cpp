#include "app/AutoplayPlanner.h"
#include "app/ScenePeek.h"
#include "app/TesterShortcuts.h"
#include "content/runtime/GameRuntime.h"
#include "content/shop/ShopContent.h"
#include "content/ui/UiContent.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "game/core/InGameEvents.h"
#include "game/ui/UIManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/GameEventLog.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

const std::filesystem::path ASSETS = std::filesystem::path(CROWDRIG_SOURCE_DIR) / "assets";

/// The whole game, headless, started as a tester starts it from the command line, and touched
/// only through the scripted pointer.
class TesterPathsScenario : public ::testing::Test {
protected:
    void Start(bool unlockDebug, bool openSkinShop) {
        RuntimeConfig config;
        config.assetsFolder = ASSETS;
        config.dataFolder = _data.Path();
        config.seed = 3;
        std::string error;
        _runtime = GameRuntime::Create(std::move(config), error);
        ASSERT_NE(_runtime, nullptr) << error;
        _shortcuts = std::make_unique<TesterShortcuts>(_runtime->GetWorld(), unlockDebug, openSkinShop);
        _log = std::make_unique<test::GameEventLog>();
        ASSERT_TRUE(_runtime->Boot());
    }
    void TearDown() override {
        _log.reset();
        _shortcuts.reset();
        _runtime.reset();
    }

    World& GetWorld() { return _runtime->GetWorld(); }
    ScriptedPointer& Finger() { return *_runtime->ScriptedInput(); }

    /// Ticks until the button named `name` can be pressed (at most `seconds`); its centre.
    std::optional<Vec2> WaitForButton(const char* name, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (std::optional<Vec2> centre = ScenePeek::ButtonCentre(GetWorld(), name)) {
                return centre;
            }
            GetWorld().Tick();
        }
        return std::nullopt;
    }
    /// Plays what the finger was given, then `seconds` more.
    void RunFinger(float seconds = 0.1f) {
        for (int frame = 0; frame < 600 && !Finger().Idle(); ++frame) {
            GetWorld().Tick();
        }
        GetWorld().TickSeconds(seconds);
    }
    /// Whether the window of `type` is up: opaque and drawn.
    bool IsShown(WindowType type) {
        UIManager* manager = GetWorld().FindFirstComponent<UIManager>();
        Component* window = manager != nullptr ? manager->GetWindow(type) : nullptr;
        if (window == nullptr) {
            return false;
        }
        const FadeGroup* fade = window->Owner().GetComponent<FadeGroup>();
        const Canvas* canvas = window->Owner().GetComponent<Canvas>();
        return fade != nullptr && fade->Alpha() == 1 && canvas != nullptr && canvas->IsEnabled();
    }

    TempFolder _data{"tester-paths"};
    std::unique_ptr<GameRuntime> _runtime;
    std::unique_ptr<TesterShortcuts> _shortcuts;
    std::unique_ptr<test::GameEventLog> _log;
};

TEST_F(TesterPathsScenario, ClosingTheSkinShopOpenedFromTheCommandLineLeavesALevelThatCanBeStarted) {
    Start(false, true);
    const std::optional<Vec2> close = WaitForButton(SKIN_SHOP_CLOSE_BUTTON_NAME, 5);
    ASSERT_TRUE(close) << "the shop opens over the first level";
    // The shop covers the home window: its buttons are out of the finger's reach.
    EXPECT_FALSE(ScenePeek::ButtonCentre(GetWorld(), SETTING_BUTTON_NAME));

    Finger().Tap(*close);
    RunFinger(0.5f);
    EXPECT_FALSE(IsShown(WindowType::SkinShop));
    EXPECT_TRUE(IsShown(WindowType::Home)) << "the coin counter, the caption and the gear are back";
    EXPECT_TRUE(ScenePeek::ButtonCentre(GetWorld(), SETTING_BUTTON_NAME));

    // A part placed through the pointer brings the start button, and it starts the level.
    float plannedRate = 0;
    const std::vector<PlannedDrag> drags =
        PlanDrags(GetWorld(), PlacementStrategy::Lone, _runtime->ScreenSize(), plannedRate);
    ASSERT_FALSE(drags.empty());
    for (const PlannedDrag& drag : drags) {
        Finger().Press(drag.from);
        Finger().Wait(2);
        for (int i = 1; i <= 12; ++i) {
            Finger().MoveTo(drag.from + (drag.to - drag.from) * (static_cast<float>(i) / 12));
        }
        Finger().Wait(4);
        Finger().Release();
    }
    RunFinger(0.5f);
    const std::optional<Vec2> start = WaitForButton(START_BUTTON_NAME, 2);
    ASSERT_TRUE(start);
    Finger().Tap(*start);
    RunFinger(0.5f);
    EXPECT_EQ(_log->Count(GameEventType::LevelStartButtonPressed), 1);
    EXPECT_FALSE(IsShown(WindowType::Home));
}

} // namespace
} // namespace crowdrig
