/*
 * Builds three standalone debug screens from code and hands their builder functions to the world
 * for registration. Each builder opens a build scope, calls Screen for the shared backdrop, title
 * and content column, then adds widgets and one controller component to that column. Clicks reach
 * the controller through listeners that hold a handle to it, so the controller has to be created
 * before its buttons are wired. The file keeps no state between builds, only layout constants.
 */
#include "content/debug/DebugScenesContent.h"

#include "content/debug/DebugContent.h"
#include "content/debug/DebugLayout.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/SceneName.h"
#include "game/core/SceneNo.h"
#include "game/debug/DebugMenuController.h"
#include "game/debug/DebugSelectLanguageMenu.h"
#include "game/debug/LevelSelectMenuController.h"

#include <string>

namespace crowdrig {

namespace {

using P = DebugPalette;

constexpr float WIDTH = 960;
// Twelve buttons in three columns make four rows, 4 * 140 + 3 * 30 = 650 high, which fits the 1200
// high grid.
constexpr int LEVEL_BUTTONS = 12;

/// A full-screen canvas with a light backdrop and a title; returns the content column.
SceneObject& Screen(DebugLayout& l, const char* title) {
    World& world = l.GetWorld();
    SceneObject& root = world.CreateObject("Canvas");
    root.AddComponent<RectTransform>().Stretch();
    root.AddComponent<Canvas>();
    Image& backdrop = l.Box(root, "Backdrop", {0, 0}, {0, 0}, {0, 0}, {0, 0}, P::FIELD);
    backdrop.Rect()->Stretch();
    backdrop.SetTouchTarget(false);
    l.Label(root, "Title", {0.5f, 1}, {0.5f, 1}, {0, -90}, {WIDTH, 130}, title, 80, P::INK, HAlign::Center,
            true);
    // The title hangs from 90 to 220 below the top edge, so starting the column at 260 leaves a
    // gap of 40.
    SceneObject& column = l.Node(&root, "Content", {0.5f, 1}, {0.5f, 1}, {0, -260}, {WIDTH, 1600});
    return column;
}

// The listener stores a handle rather than a reference and resolves it at each click, so the
// handler is skipped when Get returns null. It passes no arguments, so handlers that need some are
// wired by hand, as the level buttons are.
template <class Target, class Handler> void OnClick(Button& button, Target& target, Handler handler) {
    const Handle<Target> handle(&target);
    button.ClickEvent().AddListener([handle, handler] {
        if (Target* t = handle.Get()) {
            (t->*handler)();
        }
    });
}

void BuildDebugMenuScene(World& world) {
    World::BuildScope scope(world);
    DebugLayout l(world);
    SceneObject& column = Screen(l, "Debug Menu");
    Image& card = l.Box(column, "Switches", {0.5f, 1}, {0.5f, 1}, {0, 0}, {WIDTH, 620}, COLOR_WHITE, 40);
    // Rows start 40 from the card's left edge; taking 80 off the width keeps the same margin on
    // the right, 960 - 80 = 880.
    const float inner = WIDTH - 80;
    auto row = [&](const char* name, float y, const char* caption) -> Toggle& {
        return l.SwitchRow(card.Owner(), name, {40, y}, inner, caption);
    };
    Toggle& sceneName = row("ShowSceneNameToggle", -70, "Show scene name");
    Toggle& interstitial = row("ShowInterstitialToggle", -190, "Interstitial ads");
    Toggle& rewarded = row("ShowRewardedToggle", -310, "Rewarded ads");
    Toggle& banner = row("ShowBannerToggle", -430, "Banner ads");
    Toggle& analytics = row("SendAnalyticsEventToggle", -550, "Send analytics events");

    auto& controller = column.AddComponent<DebugMenuController>();
    // The five arguments are all toggles, so a swapped order would still compile; keep it in step
    // with the controller.
    controller.SetToggles(&sceneName, &interstitial, &rewarded, &banner, &analytics);
    // Two buttons and a gap of 20 fill the column: each is 470 wide, and the right one runs from
    // 490 to 960.
    const float half = (WIDTH - 20) / 2;
    auto button = [&](const char* name, float x, float y, float width, const char* caption,
                      Color color) -> Button& {
        return l.PillButton(column, name, {0, 1}, {0, 0.5f}, {x, y}, {width, 130}, caption, color, 44);
    };
    OnClick(button("SelectLevelButton", 0, -720, half, "Select level", P::BLUE), controller,
            &DebugMenuController::OnClickSelectLevelButton);
    OnClick(button("SelectLangButton", half + 20, -720, half, "Language", P::BLUE), controller,
            &DebugMenuController::OnClickSelectLangButton);
    OnClick(button("MaxCoinButton", 0, -870, half, "Max coins", P::GREEN), controller,
            &DebugMenuController::OnClickMaxCoinButton);
    OnClick(button("UnlockAllSkinsButton", half + 20, -870, half, "All skins", P::GREEN), controller,
            &DebugMenuController::OnClickUnlockAllSkinsButton);
    OnClick(button("DeleteAllDataButton", 0, -1020, WIDTH, "Delete all data", P::RED), controller,
            &DebugMenuController::OnClickDeleteAllDataButton);
    OnClick(button("CloseButton", 0, -1170, WIDTH, "Back to the game", P::INK), controller,
            &DebugMenuController::OnClickCloseButton);
}

// Leaves the grid empty and gives the menu the grid and a button template instead, while
// BuildSelectLevelScene creates its buttons itself.
void BuildSelectLanguageScene(World& world) {
    World::BuildScope scope(world);
    DebugLayout l(world);
    SceneObject& column = Screen(l, "Language");
    SceneObject& grid = l.Node(&column, "Grid", {0.5f, 1}, {0.5f, 1}, {0, 0}, {WIDTH, 1200});
    GridLayout& layout = grid.AddComponent<GridLayout>();
    // Two cells of 460 and one gap of 40 add up to the full width of 960.
    layout.SetCellSize({460, 140});
    layout.SetSpacing({40, 30});
    layout.SetColumns(2);
    layout.SetCenterRows(true);
    auto& menu = column.AddComponent<DebugSelectLanguageMenu>();
    menu.SetGrid(&grid);
    // The lookup runs when the scene is built, so the template has to be registered by then.
    menu.SetLanguageButton(world.Templates().Find(DEBUG_LANGUAGE_BUTTON_TEMPLATE));
    Button& back = l.PillButton(column, "BackButton", {0.5f, 1}, {0.5f, 0.5f}, {0, -1300}, {WIDTH, 130},
                                "Back", P::INK, 44);
    OnClick(back, menu, &DebugSelectLanguageMenu::OnClickBackButton);
}

void BuildSelectLevelScene(World& world) {
    World::BuildScope scope(world);
    DebugLayout l(world);
    SceneObject& column = Screen(l, "Select Level");
    auto& controller = column.AddComponent<LevelSelectMenuController>();
    SceneObject& grid = l.Node(&column, "Grid", {0.5f, 1}, {0.5f, 1}, {0, 0}, {WIDTH, 1200});
    GridLayout& layout = grid.AddComponent<GridLayout>();
    layout.SetCellSize({280, 140});
    layout.SetSpacing({40, 30});
    layout.SetColumns(3);
    layout.SetCenterRows(true);
    const Handle<LevelSelectMenuController> handle(&controller);
    for (int i = 0; i < LEVEL_BUTTONS; ++i) {
        // Captions count from one and indexes from zero: the first button passes "Level 1" and 0,
        // the last "Level 12" and 11.
        const std::string name = "Level " + std::to_string(i + 1);
        Button& level =
            l.PillButton(grid, "LevelButton", {0, 1}, {0, 1}, {0, 0}, {280, 140}, name, P::BLUE, 44);
        level.ClickEvent().AddListener([handle, name, i] {
            if (LevelSelectMenuController* c = handle.Get()) {
                c->OnClickLevelButton(name, i);
            }
        });
    }
    Button& back = l.PillButton(column, "BackButton", {0.5f, 1}, {0.5f, 0.5f}, {0, -1300}, {WIDTH, 130},
                                "Back", P::INK, 44);
    OnClick(back, controller, &LevelSelectMenuController::OnClickBackButton);
}

} // namespace

// Passes the builders as functions without calling them here.
void RegisterDebugMenuScenes(World& world) {
    world.RegisterScene(std::string(SceneName::DEBUG_MENU), SceneNo::DEBUG_MENU, BuildDebugMenuScene);
    world.RegisterScene(std::string(SceneName::SELECT_LANGUAGE), SceneNo::SELECT_LANGUAGE,
                        BuildSelectLanguageScene);
    world.RegisterScene(std::string(SceneName::SELECT_LEVEL), SceneNo::SELECT_LEVEL, BuildSelectLevelScene);
}

} // namespace crowdrig
