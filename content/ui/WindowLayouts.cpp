/*
 * Builds the object trees of the game's windows in code. The builders for home, playing, setting,
 * result and failed take the same path: a root with a canvas and a fade group, a safe area inside
 * it, the widgets from back to front, then the window component on the root, which is handed its
 * widgets, wired to its buttons and registered with the UIManager. That manager component must
 * already sit on the object passed in. The notice layer is simpler: it goes under a plain root and
 * is not registered. Positions are offsets from an anchor, with y growing upwards, so distances
 * down from the top are negative.
 */
#include "content/ui/WindowLayouts.h"

#include "content/ui/UiContent.h"
#include "content/ui/UiIcons.h"
#include "content/ui/UiPalette.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/coins/StoredCoinArea.h"
#include "game/input/MoveNavigationJoystick.h"
#include "game/ui/AppVersionText.h"
#include "game/ui/FailedWindow.h"
#include "game/ui/FunctionalButton.h"
#include "game/ui/HomeWindow.h"
#include "game/ui/LevelCaption.h"
#include "game/ui/NoticeWindow.h"
#include "game/ui/PlayingWindow.h"
#include "game/ui/ResultWindow.h"
#include "game/ui/SafeAreaPadding.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/UIManager.h"

namespace crowdrig {

namespace {

// Used both as anchors in the parent and as pivots of the child: x runs from 0 at the left to 1 at
// the right, y from 0 at the bottom to 1 at the top.
const Vec2 CENTRE{0.5f, 0.5f};
const Vec2 TOP{0.5f, 1};
const Vec2 BOTTOM{0.5f, 0};
const Vec2 TOP_LEFT{0, 1};
const Vec2 TOP_RIGHT{1, 1};

// A higher order lies over a lower one. Home and playing share the lowest order, result and failed
// share END_SORT, and the gaps leave room for a layer in between.
constexpr int HOME_SORT = 10;
constexpr int SETTING_SORT = 20;
constexpr int END_SORT = 30;
constexpr int NOTICE_SORT = 50;

/// A window's root: a full-screen rectangle with its own canvas and fade group.
SceneObject& WindowRoot(UiBuilder& ui, SceneObject& manager, const char* name, int sortOrder) {
    SceneObject& root = ui.Fill(manager, name);
    root.AddComponent<Canvas>().SetSortOrder(sortOrder);
    root.AddComponent<FadeGroup>();
    return root;
}

/// The part of a window inside the device's safe area.
SceneObject& SafeArea(UiBuilder& ui, SceneObject& window) {
    // Backdrops are put on the window itself and not in this area, so that the shade also covers
    // the screen's edges outside it.
    SceneObject& area = ui.Fill(window, "SafeArea");
    area.AddComponent<SafeAreaPadding>();
    return area;
}

/// Calls `action` on the component when the button is clicked, while the component lives.
template <class T, class F> void OnClick(Button& button, T& target, F action) {
    // The listener copies the handle and the member pointer instead of capturing `target`, so it
    // holds no reference to this function's parameters after the return. The handle is asked again
    // on each click.
    Handle<T> h = &target;
    button.ClickEvent().AddListener([h, action] {
        if (T* t = h.Get()) {
            (t->*action)();
        }
    });
}

/// The white pill with a coin and the stored total.
StoredCoinArea& CoinCounter(UiBuilder& ui, SceneObject& parent) {
    // Anchored 64 units below the top with a height of 112, the pill ends 176 units down.
    // BuildHome and BuildResult place their other widgets around that edge, so a change here must
    // be carried over to them.
    const Vec2 size{330, 112};
    const Vec2 pos{-36, -64};
    // Made before the pill so that it lies behind it. A radius of half the height, 56, turns the
    // short sides into half circles.
    ui.Shadow(parent, TOP_RIGHT, TOP_RIGHT, pos, size, size.y * 0.5f, 8);
    Image& pill =
        ui.Box(parent, "StoredCoin", TOP_RIGHT, TOP_RIGHT, pos, size, UiPalette::PANEL, size.y * 0.5f);
    // The coin is centred 52 units from the pill's left edge and 110 wide, so it spans -3 to 107
    // and just leaves room for the amount, which runs from 116 to 312 of the 330 units.
    Image& icon = ui.Icon(pill.Owner(), "CoinIcon", UiIcon::Coin, {0, 0.5f}, CENTRE, {52, 0}, {110, 110});
    Text& amount = ui.Label(pill.Owner(), "CoinText", {0, 0.5f}, {0, 0.5f}, {116, 2}, {196, 100}, "0", 60,
                            UiPalette::INK, true, HAlign::Center);
    StoredCoinArea& area = pill.Owner().AddComponent<StoredCoinArea>();
    area.SetCoinImageRect(icon.Rect());
    area.SetCoinText(&amount);
    return area;
}

/// The level number at the top of a window.
Text& LevelText(UiBuilder& ui, SceneObject& parent, float y) {
    // Left empty here; the window that receives this text through SetNowLevelText owns its
    // wording. `y` is the negative distance from the top of the area.
    return ui.Caption(parent, "LevelText", TOP, TOP, {0, y}, {620, 130}, "", 92);
}

/// A full-screen shade behind a popup that catches every touch.
Image& Backdrop(UiBuilder& ui, SceneObject& window, Color top, Color bottom) {
    // The size of zero is only a start value, since Stretch then fits the shade to the whole
    // window. Equal top and bottom colours give a flat shade, as the setting window uses.
    Image& shade = ui.GradientBox(window, "Backdrop", CENTRE, CENTRE, {0, 0}, {0, 0}, top, bottom, 0);
    shade.Rect()->Stretch();
    shade.SetTouchTarget(true);
    return shade;
}

} // namespace

// Lays out the build phase: the level and the hint down the middle, settings at the left, coins
// and reset at the right, start below. The window component is added last because it needs the
// addresses of the finished widgets.
void WindowLayouts::BuildHome(UiBuilder& ui, SceneObject& manager) {
    SceneObject& root = WindowRoot(ui, manager, "HomeWindow", HOME_SORT);
    SceneObject& area = SafeArea(ui, root);

    // The offsets stack without gaps: the gear button ends at 56 + 132 = 188, the level text fills
    // 190 to 320, and the hint begins at 320.
    Text& level = LevelText(ui, area, -190);
    ui.Caption(area, "BuildHint", TOP, TOP, {0, -320}, {900, 80}, "DRAG PARTS ONTO THE GRID", 46, COLOR_WHITE,
               UiPalette::INK, 3);
    Button& settings = ui.IconButton(area, SETTING_BUTTON_NAME, UiIcon::Gear, TOP_LEFT, TOP_LEFT, {36, -56},
                                     132, UiPalette::PANEL, Color::FromHex(0x48484A), false);
    StoredCoinArea& coins = CoinCounter(ui, area);

    // Sits under the coin counter in the same corner: the counter ends at 176 and this button
    // starts at 214, which leaves 38 units between them.
    Button& reset = ui.IconButton(area, RESET_BUTTON_NAME, UiIcon::Reload, TOP_RIGHT, TOP_RIGHT, {-36, -214},
                                  132, UiPalette::BLUE_TOP, COLOR_WHITE, false);
    // Anchored to the button's bottom edge by its own top edge, so the word hangs 4 units below
    // the button. As a child of the button it moves and hides with it.
    ui.Caption(reset.Owner(), "ResetLabel", BOTTOM, TOP, {0, -4}, {200, 56}, "RESET", 36, COLOR_WHITE,
               UiPalette::BLUE_OUTLINE, 3);

    FunctionalButton& start =
        ui.CallToAction(area, START_BUTTON_NAME, TOP, {0, -520}, {640, 196}, "START", 96, UiPalette::GO_TOP,
                        UiPalette::GO_BOTTOM, UiPalette::GO_OUTLINE, UiIcon::Play, false);

    HomeWindow& window = root.AddComponent<HomeWindow>();
    window.SetStoredCoinArea(&coins);
    window.SetNowLevelText(&level);
    window.SetStartButton(&start);
    // The window gets the whole object, not the Button, so that whatever it does to the object
    // reaches the label underneath too.
    window.SetResetAllPartsButton(&reset.Owner());
    // CallToAction returns the FunctionalButton; the Button that raises the click is looked up on
    // the same object and is expected to be there.
    OnClick(*start.Owner().GetComponent<Button>(), window, &HomeWindow::OnClickStartButton);
    OnClick(reset, window, &HomeWindow::OnClickResetAllPartsButton);
    OnClick(settings, window, &HomeWindow::OnClickSettingButton);
    // Registered after the setters and listeners, so the manager never holds a half-wired window.
    manager.GetComponent<UIManager>()->SetWindow(WindowType::Home, &window);
}

// Lays out the driving phase with a reload button, the level and the steering hint. It has no
// backdrop, because the lane has to stay in view.
void WindowLayouts::BuildPlaying(UiBuilder& ui, SceneObject& manager) {
    SceneObject& root = WindowRoot(ui, manager, "PlayingWindow", HOME_SORT);
    SceneObject& area = SafeArea(ui, root);
    // Higher than on the home window, as no hint line or second row of buttons has to fit below it
    // here.
    Text& level = LevelText(ui, area, -60);
    Button& reload = ui.IconButton(area, RELOAD_BUTTON_NAME, UiIcon::Reload, TOP_RIGHT, TOP_RIGHT, {-36, -56},
                                   132, UiPalette::PANEL, Color::FromHex(0x48484A), false);
    // The steering hint: a finger lapping a flat loop over the lane. The window switches it off.
    SceneObject& hint = ui.Node(area, "MoveNavigation", BOTTOM, CENTRE, {0, 420}, {600, 260});
    FadeGroup& hintFade = hint.AddComponent<FadeGroup>();
    // The hint lies over the part of the screen where the player steers, so it must let the drag
    // through to the game.
    hintFade.SetBlocksInput(false);
    ui.Box(hint, "Track", CENTRE, CENTRE, {0, 0}, {520, 36}, COLOR_WHITE.WithAlpha(0.55f), 18);
    SceneObject& path = ui.Node(hint, "FingerPath", CENTRE, CENTRE, {0, 0}, {520, 120});
    // The points go left, top, right, bottom, a loop 440 units wide and 60 high. They share one
    // name, so only their order as children tells them apart; keep it when adding points. Vec2 is
    // spelled out because a list of bare braces gives the loop no type to deduce.
    for (const Vec2 at : {Vec2(-220, 0), Vec2(0, 30), Vec2(220, 0), Vec2(0, -30)}) {
        ui.Node(path, "Point", CENTRE, CENTRE, at, {10, 10});
    }
    // Starts on the first point of the path, at -220, so that the lap begins without a jump.
    Image& finger = ui.Box(hint, "Finger", CENTRE, CENTRE, {-220, 0}, {120, 120}, COLOR_WHITE);
    finger.SetShape(ImageShape::Circle);
    // A child of the finger, so it follows without being moved itself.
    ui.Box(finger.Owner(), "Tip", CENTRE, CENTRE, {0, 0}, {70, 70}, UiPalette::BLUE_TOP)
        .SetShape(ImageShape::Circle);
    MoveNavigationJoystick& joystick = hint.AddComponent<MoveNavigationJoystick>();
    // The joystick component sits on the hint's own object, so it stops along with the hint when
    // that object is switched off.
    joystick.SetFinger(&finger.Owner());
    joystick.SetFingerPath(&path);
    joystick.SetFadeGroup(&hintFade);

    PlayingWindow& window = root.AddComponent<PlayingWindow>();
    window.SetNowLevelText(&level);
    window.SetJoystickNav(&hint);
    OnClick(reload, window, &PlayingWindow::OnClickReloadButton);
    manager.GetComponent<UIManager>()->SetWindow(WindowType::Playing, &window);
}

// Lays out a popup over the window beneath it. Everything but the backdrop hangs under the Popup
// node, so the window can move the card and its contents through that one rectangle.
void WindowLayouts::BuildSetting(UiBuilder& ui, SceneObject& manager) {
    SceneObject& root = WindowRoot(ui, manager, "SettingWindow", SETTING_SORT);
    Backdrop(ui, root, UiPalette::BACKDROP, UiPalette::BACKDROP);
    SceneObject& area = SafeArea(ui, root);

    // The card is 780 high and its top 180 units are the title band, which leaves 600 for the
    // white panel.
    const Vec2 size{880, 780};
    const float bandHeight = 180;
    SceneObject& popup = ui.Node(area, "Popup", CENTRE, CENTRE, {0, 40}, size);
    ui.Shadow(popup, CENTRE, CENTRE, {0, 0}, size, 60, 16);
    // A blue card whose white body sits under the title band.
    ui.GradientBox(popup, "Card", CENTRE, CENTRE, {0, 0}, size, UiPalette::BLUE_TOP, UiPalette::BLUE_BOTTOM,
                   60);
    // Anchored at the bottom and shorter than the card by the band's height, it leaves the blue
    // showing only above it. It must be made after the card, or the card would cover it.
    ui.Box(popup, "Panel", BOTTOM, BOTTOM, {0, 0}, {size.x, size.y - bandHeight}, UiPalette::PANEL, 60);
    // The centre is half the band down, raised by 6 units: -180 * 0.5 + 6 = -84.
    ui.Caption(popup, "Title", TOP, CENTRE, {0, -bandHeight * 0.5f + 6}, {700, 120}, "SETTINGS", 80,
               COLOR_WHITE, UiPalette::BLUE_OUTLINE, 4);
    // Centred 26 units in from the corner with a half size of 65, so the button sticks out of the
    // card by 39 units on both sides.
    Button& close = ui.IconButton(popup, SETTING_CLOSE_BUTTON_NAME, UiIcon::Close, TOP_RIGHT, CENTRE,
                                  {-26, -26}, 130, Color::FromHex(0xFF453A), COLOR_WHITE, true);

    // Builds one line of the popup and returns its switch. `y` is measured from the popup's top
    // and the contents are centred on y - 5, the middle of the field: for -300 the field runs from
    // -230 to -380, with its middle at -305. The return type is written out because a deduced one
    // would drop the reference and copy the image.
    auto row = [&](const char* label, UiIcon icon, const char* switchName, float y) -> Image& {
        ui.Box(popup, "Row", TOP, TOP, {0, y + 70}, {size.x - 80, 150}, UiPalette::FIELD, 36);
        // Spans 64 to 156 from the popup's left edge; the field starts at 40 and the label at 180.
        Image& badge =
            ui.Box(popup, "Badge", TOP_LEFT, CENTRE, {110, y - 5}, {92, 92}, UiPalette::BLUE_TOP, 28);
        ui.Icon(badge.Owner(), "Icon", icon, CENTRE, CENTRE, {0, 0}, {62, 62});
        ui.Label(popup, "Label", TOP_LEFT, {0, 0.5f}, {180, y - 5}, {400, 100}, label, 54, UiPalette::INK,
                 true, HAlign::Left);
        Image& toggle =
            ui.Icon(popup, switchName, UiIcon::SwitchOn, TOP_RIGHT, {1, 0.5f}, {-70, y - 5}, {192, 112});
        // An icon is only a picture until it is a touch target and has a Button. The click
        // listeners further down look that Button up on the object returned here.
        toggle.SetTouchTarget(true);
        toggle.Owner().AddComponent<Button>();
        return toggle;
    };
    // The rows are 180 units apart and the fields 150 high, so 30 units of white stay between
    // them.
    Image& vibration = row("Vibration", UiIcon::Vibrate, VIBRATION_SWITCH_NAME, -300);
    Image& sound = row("Sound", UiIcon::Speaker, SOUND_SWITCH_NAME, -480);

    // Hidden for now, as are purchases: kept for the stores that ask for them.
    FunctionalButton& restore =
        ui.CallToAction(popup, "RestoreButton", BOTTOM, {0, 200}, {560, 140}, "RESTORE", 60,
                        UiPalette::BLUE_TOP, UiPalette::BLUE_BOTTOM, UiPalette::BLUE_OUTLINE);
    Button& privacy = ui.IconButton(popup, "PrivacyButton", UiIcon::Lock, BOTTOM, CENTRE, {330, 200}, 110,
                                    UiPalette::FIELD, UiPalette::INK_SOFT, true);

    // The word and the number are one hold target: a clear box over both takes the finger.
    Image& versionHold =
        ui.Box(popup, VERSION_TEXT_NAME, BOTTOM, CENTRE, {0, 90}, {616, 130}, COLOR_WHITE.WithAlpha(0));
    // The box has an alpha of 0, so it is there only to be touched. Its width of 616 is the sum of
    // the two 300-unit texts and the 8 units on either side of the middle.
    versionHold.SetTouchTarget(true);
    // The word ends 8 units left of the middle and the number begins 8 units right of it, so the
    // gap stays at 16 however long the version is.
    ui.Label(versionHold.Owner(), "VersionLabel", CENTRE, {1, 0.5f}, {-8, 0}, {300, 90}, "Version", 42,
             UiPalette::INK_SOFT, false, HAlign::Right);
    Text& version = ui.Label(versionHold.Owner(), VERSION_NUMBER_NAME, CENTRE, {0, 0.5f}, {8, 0}, {300, 130},
                             "", 42, UiPalette::INK_SOFT, true, HAlign::Left);
    // Placed on the clear box and not on a text, so that a press counts wherever it lands on the
    // pair.
    Button& versionPress = versionHold.Owner().AddComponent<Button>();
    // The number is built empty; AppVersionText gets the text to fill.
    version.Owner().AddComponent<AppVersionText>().SetText(&version);

    SettingWindow& window = root.AddComponent<SettingWindow>();
    window.SetPopupBase(popup.GetComponent<RectTransform>());
    window.SetSwitchImages(&vibration, &sound);
    // The rows are built showing SwitchOn whatever the player has chosen, so the window needs both
    // sprites to show the real state. Without a renderer both are empty.
    const UiIcons& icons = UiIcons::Of(ui.GetWorld());
    window.SetSwitchSprites(icons.Get(UiIcon::SwitchOn), icons.Get(UiIcon::SwitchOff));
    window.SetRestorePurchasesButton(&restore);
    window.SetPrivacyButton(&privacy.Owner());
    OnClick(close, window, &SettingWindow::OnClickCloseButton);
    OnClick(*vibration.Owner().GetComponent<Button>(), window, &SettingWindow::OnClickVibrationButton);
    OnClick(*sound.Owner().GetComponent<Button>(), window, &SettingWindow::OnClickSoundButton);
    OnClick(*restore.Owner().GetComponent<Button>(), window, &SettingWindow::OnClickRestoreButton);
    OnClick(privacy, window, &SettingWindow::OnClickGDPRButton);
    // Holding the version needs the press and the release as separate events, while OnClick
    // listens only for clicks. These two listeners therefore check the handle themselves.
    Handle<SettingWindow> h = &window;
    versionPress.PressEvent().AddListener([h] {
        if (h) {
            h->OnPressedVersionText();
        }
    });
    versionPress.ReleaseEvent().AddListener([h] {
        if (h) {
            h->OnReleaseVersionText();
        }
    });
    manager.GetComponent<UIManager>()->SetWindow(WindowType::Setting, &window);
}

// Lays out the win screen from the top down: header with stars and level, the completed texts, the
// reward on its rays, then the buttons. The pieces go to the window in one Views struct, which
// must be complete before SetViews.
void WindowLayouts::BuildResult(UiBuilder& ui, SceneObject& manager) {
    SceneObject& root = WindowRoot(ui, manager, "ResultWindow", END_SORT);
    // The shade grows denser downwards, from 55 % to 85 % opacity.
    Backdrop(ui, root, Color{0.04f, 0.10f, 0.25f, 0.55f}, Color{0.02f, 0.04f, 0.12f, 0.85f});
    SceneObject& area = SafeArea(ui, root);

    // The header hangs from the top; only its lower 70 % slides into view (490 units). The
    // stars sit below the coin counter in the top right corner (its lower edge is 176 units
    // down), so that they keep clear of it however narrow the screen.
    const Vec2 headerSize{1080, 700};
    // The contents are anchored to the header's bottom edge because that is the edge that comes
    // into view; measured from the top they would shift whenever the height changed.
    Image& header = ui.GradientBox(area, "Header", TOP, TOP, {0, 0}, headerSize, UiPalette::GOLD,
                                   UiPalette::GOLD_DEEP, 70);
    for (int i = 0; i < 3; ++i) {
        // The stars stand at -122, 0 and 122, with the middle one larger and 20 units higher. Its
        // top is 226 + 68 = 294 above the header's lower edge, or 196 below the screen area's top
        // when 490 units show, which clears the coin counter's 176.
        const float x = static_cast<float>(i - 1) * 122;
        const float size = i == 1 ? 136.0f : 104.0f;
        const float y = i == 1 ? 226.0f : 206.0f;
        // The same star, tinted and 8 units lower, made first so that the bright one covers it.
        ui.Icon(header.Owner(), "StarShadow", UiIcon::Star, BOTTOM, CENTRE, {x, y - 8}, {size, size},
                UiPalette::GOLD_OUTLINE.WithAlpha(0.55f));
        ui.Icon(header.Owner(), "Star", UiIcon::Star, BOTTOM, CENTRE, {x, y}, {size, size});
    }
    // Fills 24 to 144 above the lower edge, just under the outer stars, which begin at 154. The
    // window writes the level into it.
    Text& level = ui.Caption(header.Owner(), "ClearLevelText", BOTTOM, CENTRE, {0, 84}, {700, 120}, "", 88,
                             COLOR_WHITE, UiPalette::GOLD_OUTLINE, 5);

    // Starts 50 units below the visible part of the header. The window gets only this node's
    // rectangle, so both lines move as one.
    SceneObject& texts = ui.Node(area, "ClearTexts", TOP, TOP, {0, -540}, {1000, 250});
    ui.Caption(texts, "Cleared", TOP, TOP, {0, 0}, {1000, 130}, "LEVEL", 84, COLOR_WHITE, UiPalette::INK, 4);
    ui.Caption(texts, "Completed", TOP, TOP, {0, -110}, {1000, 150}, "COMPLETED!", 118, UiPalette::GOLD,
               UiPalette::GOLD_OUTLINE, 6);

    // Made before the panel and on the same centre, so that the rays shine out from behind the
    // pill.
    Image& rays = ui.Icon(area, "Rays", UiIcon::Rays, CENTRE, CENTRE, {0, 20}, {1100, 1100});
    const Vec2 panelSize{560, 210};
    SceneObject& panel = ui.Node(area, "RewardPanel", CENTRE, CENTRE, {0, 20}, panelSize);
    ui.Shadow(panel, CENTRE, CENTRE, {0, 0}, panelSize, panelSize.y * 0.5f, 14);
    ui.Box(panel, "Pill", CENTRE, CENTRE, {0, 0}, panelSize, UiPalette::PANEL, panelSize.y * 0.5f);
    // From left to right the coin fills 27 to 197, the plus 196 to 276 and the amount 276 to 536
    // of the pill's 560 units. Changing one size means moving its neighbours.
    ui.Icon(panel, "RewardCoin", UiIcon::Coin, {0, 0.5f}, CENTRE, {112, 0}, {170, 170});
    ui.Label(panel, "Plus", {0, 0.5f}, CENTRE, {236, 4}, {80, 140}, "+", 110, UiPalette::GOLD_DEEP, true);
    Text& reward = ui.Label(panel, "RewardText", {0, 0.5f}, {0, 0.5f}, {276, 4}, {260, 170}, "0", 124,
                            UiPalette::INK, true, HAlign::Left);

    FunctionalButton& next =
        ui.CallToAction(area, NEXT_LEVEL_BUTTON_NAME, BOTTOM, {0, 400}, {660, 206}, "NEXT", 100,
                        UiPalette::GO_TOP, UiPalette::GO_BOTTOM, UiPalette::GO_OUTLINE, UiIcon::Next, true);
    Text& noThanks = ui.Label(area, "NoThanksButton", BOTTOM, CENTRE, {0, 220}, {400, 90}, "No thanks", 44,
                              COLOR_WHITE.WithAlpha(0.8f), false);
    StoredCoinArea& coins = CoinCounter(ui, area);

    ResultWindow& window = root.AddComponent<ResultWindow>();
    // WindowRoot returns only the object, so its fade group is fetched back from there.
    ResultWindow::Views views;
    views.windowFadeGroup = root.GetComponent<FadeGroup>();
    views.storedCoinArea = &coins;
    views.headerAreaRect = header.Rect();
    views.clearLevelText = &level;
    views.clearTextsRect = texts.GetComponent<RectTransform>();
    views.nonRVCoinText = &reward;
    views.nonRVCoinAreaRect = panel.GetComponent<RectTransform>();
    views.radialImage = rays.Rect();
    views.nextLevelButton = &next;
    views.noThanksButton = &noThanks.Owner();
    window.SetViews(views);
    window.SetPopCoinCountWhenRewarded(12);
    // The id is looked up now and not when the coins fly, so the flying coin template has to be
    // registered before this builder runs.
    window.SetCollectedCoinImageTemplate(ui.GetWorld().Templates().Find(FLYING_COIN_TEMPLATE));
    OnClick(*next.Owner().GetComponent<Button>(), window, &ResultWindow::OnClickNormalCoinButton);
    manager.GetComponent<UIManager>()->SetWindow(WindowType::Result, &window);
}

// Lays out the lose screen with the same skeleton as the win screen, but with a lower header, a
// round badge in place of the reward and a single button.
void WindowLayouts::BuildFailed(UiBuilder& ui, SceneObject& manager) {
    SceneObject& root = WindowRoot(ui, manager, "FailedWindow", END_SORT);
    Backdrop(ui, root, Color{0.30f, 0.04f, 0.04f, 0.50f}, Color{0.12f, 0.02f, 0.02f, 0.85f});
    SceneObject& area = SafeArea(ui, root);

    const Vec2 headerSize{1080, 560};
    Image& header = ui.GradientBox(area, "Header", TOP, TOP, {0, 0}, headerSize, UiPalette::FAIL_TOP,
                                   UiPalette::FAIL_BOTTOM, 70);
    // The level is written once, from the world's state at the moment of building. Unlike in the
    // other windows, this text is not handed to the window component, so nothing here updates it
    // later.
    ui.Caption(header.Owner(), "FailedLevelText", BOTTOM, CENTRE, {0, 130}, {700, 120},
               LevelCaption(ui.GetWorld()), 88, COLOR_WHITE, UiPalette::FAIL_OUTLINE, 5);

    // Groups both lines so that the window can move them through one rectangle.
    SceneObject& title = ui.Node(area, "TitleText", TOP, TOP, {0, -460}, {1000, 260});
    ui.Caption(title, "Failed", TOP, TOP, {0, 0}, {1000, 160}, "FAILED!", 140, COLOR_WHITE,
               UiPalette::FAIL_OUTLINE, 6);
    ui.Caption(title, "Hint", TOP, TOP, {0, -160}, {1000, 90}, "The enemy broke through", 52,
               Color::FromHex(0xFFD6D2), UiPalette::INK, 3);

    // The badge is a white disc of 360 with a red disc of 360 - 44 = 316 on it, which leaves a
    // white ring 22 units wide. The shadow, the disc and the face are boxes that must each be
    // switched to the circle shape.
    const float badge = 360;
    ui.Shadow(area, CENTRE, CENTRE, {0, 20}, {badge, badge}, badge * 0.5f, 16).SetShape(ImageShape::Circle);
    Image& circle = ui.Box(area, "Badge", CENTRE, CENTRE, {0, 20}, {badge, badge}, UiPalette::PANEL);
    circle.SetShape(ImageShape::Circle);
    Image& inner = ui.GradientBox(circle.Owner(), "BadgeFace", CENTRE, CENTRE, {0, 0},
                                  {badge - 44, badge - 44}, UiPalette::FAIL_TOP, UiPalette::FAIL_BOTTOM, 0);
    inner.SetShape(ImageShape::Circle);
    ui.Icon(inner.Owner(), "BadgeIcon", UiIcon::Close, CENTRE, CENTRE, {0, 0}, {190, 190});

    FunctionalButton& retry = ui.CallToAction(area, RETRY_BUTTON_NAME, BOTTOM, {0, 400}, {660, 206}, "RETRY",
                                              100, UiPalette::GO_TOP, UiPalette::GO_BOTTOM,
                                              UiPalette::GO_OUTLINE, UiIcon::Reload, false);
    // Started here because the failed window is not given the button; the home and result windows
    // receive theirs through a setter or the views.
    retry.StartAnimation();

    FailedWindow& window = root.AddComponent<FailedWindow>();
    window.SetHeaderAreaRect(header.Rect());
    window.SetTitleTextRect(title.GetComponent<RectTransform>());
    OnClick(*retry.Owner().GetComponent<Button>(), window, &FailedWindow::OnClickRetryButton);
    manager.GetComponent<UIManager>()->SetWindow(WindowType::Failed, &window);
}

// Takes any root, as it needs no UIManager. The canvas and the fade group are added by hand
// instead of through WindowRoot, because the group has to be changed.
void WindowLayouts::BuildNotice(UiBuilder& ui, SceneObject& root) {
    SceneObject& notice = ui.Fill(root, "NoticeWindow");
    notice.AddComponent<Canvas>().SetSortOrder(NOTICE_SORT);
    FadeGroup& group = notice.AddComponent<FadeGroup>();
    group.SetBlocksInput(false); // messages never catch a touch
    SafeArea(ui, notice);
    // The message template must be registered by now, since its id is resolved here and kept by
    // the window.
    notice.AddComponent<NoticeWindow>().SetSystemTextTemplate(
        ui.GetWorld().Templates().Find(SYSTEM_MESSAGE_TEMPLATE));
}

} // namespace crowdrig
