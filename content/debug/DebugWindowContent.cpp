/*
 * Builds the debug window and the small window with its round button, entirely from code.
 * BuildDebugWindow lays out the panel, creates four tabs and four empty views in the same index
 * order, then has one builder fill each view and hands the results to the window component. The
 * view builders share a pattern: add the view's component, create the controls, pass pointers to
 * them through setters. One index ties a tab's caption, button, image and view together, so their
 * orders have to change together. Clicks wired here resolve a handle before calling the window.
 */
#include "content/debug/DebugWindowContent.h"

#include "content/debug/DebugContent.h"
#include "content/debug/DebugLayout.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/debug/DebugButtonWindow.h"
#include "game/debug/DebugCameraView.h"
#include "game/debug/DebugColorPreviewButton.h"
#include "game/debug/DebugGeneralView.h"
#include "game/debug/DebugObjectView.h"
#include "game/debug/DebugUIView.h"
#include "game/debug/DebugWindow.h"

#include <fmt/format.h>

#include <array>

namespace crowdrig {

namespace {

using P = DebugPalette;

constexpr int WINDOW_SORT_ORDER = 60;
constexpr int BUTTON_WINDOW_SORT_ORDER = 55;
// The panel is 1000 wide, so 940 leaves 30 at each side. The rows that hold several controls are
// cut to add up to this width.
constexpr float VIEW_WIDTH = 940;
constexpr float CAPTION_SIZE = 44;

/// A window root: a rectangle over the screen, its own canvas and a fade group.
SceneObject& WindowRoot(World& world, const char* name, int sortOrder) {
    SceneObject& root = world.CreateObject(name);
    root.AddComponent<RectTransform>().Stretch();
    root.AddComponent<Canvas>().SetSortOrder(sortOrder);
    root.AddComponent<FadeGroup>();
    return root;
}

// The pivot is at half height, so y is the centre line of the caption, counted from the view's top
// edge and negative downwards.
Text& Section(DebugLayout& l, SceneObject& view, float y, const char* caption) {
    return l.Label(view, "Section", {0, 1}, {0, 0.5f}, {0, y}, {VIEW_WIDTH, 70}, caption, CAPTION_SIZE,
                   P::INK, HAlign::Left, true);
}

// Keeps a handle in the listener and resolves it on each click, so a null result skips the call.
// Handlers take no arguments; the tab buttons, which pass an index, have their own listener.
template <class Component, class Handler> void OnClick(Button& button, Component& target, Handler handler) {
    const Handle<Component> handle(&target);
    button.ClickEvent().AddListener([handle, handler] {
        if (Component* c = handle.Get()) {
            (c->*handler)();
        }
    });
}

void BuildGeneralView(DebugLayout& l, SceneObject& view) {
    auto& general = view.AddComponent<DebugGeneralView>();
    Section(l, view, -40, "Presets");
    Dropdown& presets = l.DropdownField(view, "PresetDropdown", {0, -125}, {VIEW_WIDTH, 110});
    // The name field and its button share a row: 610 wide, a gap of 20, then 310 from 630 to 940.
    TextInput& name = l.InputField(view, "PresetNameInput", {0, -250}, {610, 110}, "New preset name");
    name.SetCharacterLimit(24);
    Button& create = l.PillButton(view, "CreatePresetButton", {0, 1}, {0, 0.5f}, {630, -250}, {310, 110},
                                  "Create", P::GREEN);
    Button& overwrite = l.PillButton(view, "OverwritePresetButton", {0, 1}, {0, 0.5f}, {0, -375}, {460, 110},
                                     "Overwrite", P::BLUE);
    Button& remove = l.PillButton(view, "DeletePresetButton", {0, 1}, {0, 0.5f}, {480, -375}, {460, 110},
                                  "Delete", P::RED);
    // Its pivot is in the middle, hence the x of half the view width, 470. It starts empty and is
    // passed to the view with the preset controls.
    Text& message = l.Label(view, "PresetOperationMessage", {0, 1}, {0.5f, 0.5f}, {VIEW_WIDTH / 2, -475},
                            {VIEW_WIDTH, 70}, "", CAPTION_SIZE, P::INK, HAlign::Center, true);
    Section(l, view, -575, "Language");
    Dropdown& languages = l.DropdownField(view, "LangDropdown", {0, -660}, {VIEW_WIDTH, 110});
    Section(l, view, -780, "Coins");
    TextInput& coins =
        l.InputField(view, "CoinValueInput", {0, -865}, {VIEW_WIDTH, 110}, "Type a coin count");
    coins.SetContent(InputContent::Integer);
    coins.SetCharacterLimit(10);
    Button& unlock = l.PillButton(view, "UnlockAllSkinButton", {0, 1}, {0, 0.5f}, {0, -1015},
                                  {VIEW_WIDTH, 120}, "Unlock all skins", P::GREEN, 44);
    Button& reset = l.PillButton(view, "ResetAllDataButton", {0, 1}, {0, 0.5f}, {0, -1160}, {VIEW_WIDTH, 120},
                                 "Reset all data", P::RED, 44);
    general.SetPresetControls(&name, &presets, &message);
    general.SetLangDropdown(&languages);
    general.SetCoinValueInput(&coins);
    // Five pointers of one type: a swapped pair would compile and attach an action to the wrong
    // button.
    general.SetButtons(&create, &overwrite, &remove, &unlock, &reset);
}

DebugColorPreviewButton& ColorRow(DebugLayout& l, SceneObject& view, const char* name, float y,
                                  const char* caption) {
    SceneObject& row = l.Node(&view, name, {0, 1}, {0, 0.5f}, {0, y}, {VIEW_WIDTH, 100});
    l.Label(row, "Caption", {0, 0.5f}, {0, 0.5f}, {0, 0}, {520, 100}, caption, 40, P::INK);
    Image& swatch = l.Box(row, "Swatch", {1, 0.5f}, {1, 0.5f}, {-240, 0}, {130, 84}, COLOR_WHITE, 20);
    // Gives the swatch a rim: 4 wider on the left and on the right, level at the top (both end 42
    // above the centre) and 8 deeper at the bottom (-50 against -42).
    l.Box(row, "SwatchEdge", {1, 0.5f}, {1, 0.5f}, {-236, -4}, {138, 92}, P::SHADOW, 22)
        .SetTouchTarget(false);
    // The children are caption, swatch and edge at this point, so the swatch moves from index 1 to
    // 2 and the edge drops to 1.
    swatch.Owner().SetSiblingIndex(row.ChildCount() - 1); // drawn over its edge
    Text& hex =
        l.Label(row, "Hex", {1, 0.5f}, {1, 0.5f}, {0, 0}, {220, 100}, "", 40, P::MUTED, HAlign::Right, true);
    row.AddComponent<Button>(); // picking a colour is not offered
    auto& preview = row.AddComponent<DebugColorPreviewButton>();
    preview.SetParts(&swatch, &hex);
    return preview;
}

void BuildObjectView(DebugLayout& l, SceneObject& view) {
    auto& objectView = view.AddComponent<DebugObjectView>();
    Section(l, view, -40, "Scene");
    Toggle& fog = l.SwitchRow(view, "EnableFogToggle", {0, -135}, VIEW_WIDTH, "Fog");
    Toggle& env = l.SwitchRow(view, "ShowEnvToggle", {0, -245}, VIEW_WIDTH, "Environment");
    Button& resetEnv = l.PillButton(view, "ResetEnvButton", {0, 1}, {0, 0.5f}, {0, -360}, {460, 110},
                                    "Reset environment", P::BLUE, 38);
    Section(l, view, -490, "Colours kept in presets");
    DebugColorPreviewButton& top = ColorRow(l, view, "SkyBoxTopColorButton", -590, "Sky top");
    DebugColorPreviewButton& equator = ColorRow(l, view, "SkyBoxEquatorColorButton", -700, "Sky horizon");
    DebugColorPreviewButton& bottom = ColorRow(l, view, "SkyBoxBottomColorButton", -810, "Sky bottom");
    DebugColorPreviewButton& fogColor = ColorRow(l, view, "FogColorButton", -920, "Fog colour");

    // Never shown: no control opens it, and the view hides it when created.
    Image& pickerPanel =
        l.Box(view, "ColorPicker", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 700}, COLOR_WHITE, 32);
    ColorPicker& picker = pickerPanel.Owner().AddComponent<ColorPicker>();
    Button& closePicker = l.PillButton(pickerPanel.Owner(), "ClosePickerButton", {0.5f, 0}, {0.5f, 0},
                                       {0, 30}, {300, 110}, "Close", P::BLUE);
    objectView.SetColorPicker(&picker, &closePicker);

    objectView.SetToggles(&fog, &env, &resetEnv);
    objectView.SetColorButtons(&top, &equator, &bottom, &fogColor);
    objectView.SetDefaultColors(Color::FromHex(0x5EB8FF), Color::FromHex(0xCDEBFF), Color::FromHex(0xFFF4E0),
                                Color::FromHex(0xD4ECFF));
}

void BuildUIView(DebugLayout& l, SceneObject& view) {
    auto& ui = view.AddComponent<DebugUIView>();
    Toggle& all = l.SwitchRow(view, "AllUIToggle", {0, -50}, VIEW_WIDTH, "<b>All UI</b>", CAPTION_SIZE);
    ui.SetAllUIToggle(&all);
    l.Box(view, "Rule", {0, 1}, {0, 0.5f}, {0, -115}, {VIEW_WIDTH, 4}, P::FIELD).SetTouchTarget(false);
    // Indexed by the numeric value of DebugUIElement, so the order has to follow that enum. A list
    // too short would compile and leave null captions at the end.
    static constexpr std::array<const char*, DEBUG_UI_ELEMENT_COUNT> CAPTIONS = {
        "Settings",   "Coins",  "Level text", "Upgrades",  "Skin shop",   "No ads",     "Navigation",
        "Onboarding", "Stacks", "Praise",     "Coin pick", "Fail window", "End window",
    };
    constexpr float COLUMN = 455;
    // Fills two columns row by row: the remainder picks the column and the quotient the row.
    // Element 5 goes right at x = 940 - 455 = 485, in row 2 at y = -180 - 224 = -404.
    for (size_t i = 0; i < DEBUG_UI_ELEMENT_COUNT; ++i) {
        const float x = (i % 2 == 0) ? 0 : VIEW_WIDTH - COLUMN;
        const float y = -180 - static_cast<float>(i / 2) * 112;
        ui.SetToggle(static_cast<DebugUIElement>(i),
                     &l.SwitchRow(view, "UIToggle", {x, y}, COLUMN, CAPTIONS[i]));
    }
    // The 13 captions take seven rows, hence the 7: y = -180 - 784 - 20 = -984. A fifteenth
    // element would need an eighth row and a new factor here.
    Button& reset = l.PillButton(view, "ResetUIButton", {0, 1}, {0, 0.5f}, {0, -180 - 7 * 112 - 20},
                                 {460, 110}, "Show all", P::BLUE);
    ui.SetResetButton(&reset);
}

void BuildCameraView(DebugLayout& l, SceneObject& view) {
    auto& camera = view.AddComponent<DebugCameraView>();
    Toggle& shake = l.SwitchRow(view, "EnableShakeToggle", {0, -50}, 600, "Camera shake");
    Button& resetShake =
        l.PillButton(view, "ResetShakeButton", {0, 1}, {0, 0.5f}, {640, -50}, {300, 100}, "Reset", P::BLUE);
    camera.SetShakeToggle(&shake);
    static constexpr std::array<const char*, DEBUG_CAMERA_SLIDER_COUNT> CAPTIONS = {
        "Rotation X", "Rotation Y", "Damping X", "Damping Y", "Damping Z", "Field of view",
    };
    for (size_t i = 0; i < DEBUG_CAMERA_SLIDER_COUNT; ++i) {
        // Each slider takes 150: its caption and value sit on y and the bar 62 below. For the
        // last, i = 5, y is -915 and the bar is at -977.
        const float y = -165 - static_cast<float>(i) * 150;
        l.Label(view, "Caption", {0, 1}, {0, 0.5f}, {0, y}, {600, 64}, CAPTIONS[i], 40, P::INK);
        Text& value = l.Label(view, "Value", {0, 1}, {1, 0.5f}, {VIEW_WIDTH, y}, {300, 64}, "", 40, P::BLUE,
                              HAlign::Right, true);
        Slider& slider = l.HorizontalSlider(view, "Slider", {0, y - 62}, VIEW_WIDTH);
        const auto which = static_cast<DebugCameraSlider>(i);
        // The range comes from the view's own limits and is set before the value is read, so the
        // first text shows the value under that range.
        slider.SetMinValue(DebugCameraView::MinOf(which));
        slider.SetMaxValue(DebugCameraView::MaxOf(which));
        value.SetText(fmt::format("{:.1f}", slider.Value())); // until the slider first moves
        camera.SetSlider(which, &slider, &value);
    }
    // The 6 stands for the slider count and has to change with it: -165 - 900 - 20 = -1085. Three
    // buttons of 300 with gaps of 20 fill the 940.
    const float resetY = -165 - 6 * 150 - 20;
    Button& resetRot = l.PillButton(view, "ResetRotButton", {0, 1}, {0, 0.5f}, {0, resetY}, {300, 110},
                                    "Rotation", P::BLUE, 38);
    Button& resetDamp = l.PillButton(view, "ResetDampButton", {0, 1}, {0, 0.5f}, {320, resetY}, {300, 110},
                                     "Damping", P::BLUE, 38);
    Button& resetFov = l.PillButton(view, "ResetFOVButton", {0, 1}, {0, 0.5f}, {640, resetY}, {300, 110},
                                    "FOV", P::BLUE, 38);
    camera.SetResetButtons(&resetShake, &resetRot, &resetDamp, &resetFov);
}

} // namespace

SceneObject& BuildDebugWindow(World& world) {
    DebugLayout l(world);
    SceneObject& root = WindowRoot(world, DEBUG_WINDOW_NAME, WINDOW_SORT_ORDER);
    Image& backdrop = l.Box(root, "Backdrop", {0, 0}, {0, 0}, {0, 0}, {0, 0}, Color{0, 0, 0, 0.45f});
    backdrop.Rect()->Stretch();
    // Created before the panel so that it lies behind it. It is 12 wider, 10 taller and 10 lower,
    // so it shows 6 at each side and 15 at the bottom, and nothing above.
    l.Box(root, "PanelShadow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {1012, 1700}, P::SHADOW, 52);
    SceneObject& panel =
        l.Box(root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {1000, 1690}, COLOR_WHITE, 48).Owner();
    l.Label(panel, "Title", {0.5f, 1}, {0.5f, 1}, {0, -40}, {420, 110}, "Debug", 64, P::INK, HAlign::Center,
            true);
    Button& reload =
        l.PillButton(panel, "DebugReloadButton", {0, 1}, {0, 1}, {30, -40}, {240, 110}, "Reload", P::BLUE);
    Button& close =
        l.PillButton(panel, "DebugCloseButton", {1, 1}, {1, 1}, {-30, -40}, {240, 110}, "Close", P::RED);

    static constexpr std::array<const char*, DEBUG_MENU_TAB_COUNT> TAB_CAPTIONS = {"General", "Object", "UI",
                                                                                   "Camera"};
    std::array<Image*, DEBUG_MENU_TAB_COUNT> tabs{};
    std::array<Button*, DEBUG_MENU_TAB_COUNT> tabButtons{};
    for (int i = 0; i < DEBUG_MENU_TAB_COUNT; ++i) {
        // Tabs are 226 wide and start 238 apart, leaving gaps of 12. The last starts at 30 + 3 *
        // 238 = 744 and ends at 970, 30 short of the panel's edge.
        Button& tab =
            l.PillButton(panel, "TabButton", {0, 1}, {0, 1}, {30 + static_cast<float>(i) * 238, -180},
                         {226, 110}, TAB_CAPTIONS[i], P::OFF, 40);
        // Relies on the pill button's caption being its first child and carrying a Text, since the
        // result is used at once.
        tab.Owner().Child(0).GetComponent<Text>()->SetOutline(3, P::INK);
        tabs[i] = tab.Owner().GetComponent<Image>();
        tabButtons[i] = &tab;
    }
    SceneObject& area = l.Node(&panel, "Views", {0.5f, 1}, {0.5f, 1}, {0, -320}, {VIEW_WIDTH, 1340});
    std::array<FadeGroup*, DEBUG_MENU_TAB_COUNT> groups{};
    static constexpr std::array<const char*, DEBUG_MENU_TAB_COUNT> VIEW_NAMES = {"GeneralView", "ObjectView",
                                                                                 "UIView", "CameraView"};
    // The four views are created before they are filled, so the child indexes 0 to 3 used below
    // match the tab indexes.
    for (int i = 0; i < DEBUG_MENU_TAB_COUNT; ++i) {
        SceneObject& view = l.Fill(area, VIEW_NAMES[i]);
        groups[i] = &view.AddComponent<FadeGroup>();
    }
    BuildGeneralView(l, area.Child(0));
    BuildObjectView(l, area.Child(1));
    BuildUIView(l, area.Child(2));
    BuildCameraView(l, area.Child(3));

    auto& window = root.AddComponent<DebugWindow>();
    window.SetViews(groups[0], groups[1], groups[2], groups[3]);
    window.SetTabButtons(tabs[0], tabs[1], tabs[2], tabs[3]);
    window.SetTabColors(P::BLUE, P::OFF);
    for (int i = 0; i < DEBUG_MENU_TAB_COUNT; ++i) {
        const Handle<DebugWindow> handle(&window);
        // The index is captured by value, as each listener needs its own number after the loop has
        // ended.
        tabButtons[i]->ClickEvent().AddListener([handle, i] {
            if (DebugWindow* w = handle.Get()) {
                w->OnClickTabButton(i);
            }
        });
    }
    OnClick(close, window, &DebugWindow::OnClickCloseButton);
    OnClick(reload, window, &DebugWindow::OnClickReloadButton);
    // Selects the first tab through the same path as a click. It comes after the setters because
    // the views, tab images and colours have to be in place.
    window.OnClickTabButton(static_cast<int>(DebugMenuTab::General));
    return root;
}

SceneObject& BuildDebugButtonWindow(World& world) {
    DebugLayout l(world);
    SceneObject& root = WindowRoot(world, DEBUG_BUTTON_WINDOW_NAME, BUTTON_WINDOW_SORT_ORDER);
    // Anchored to the middle of the left edge, 24 in and 260 up; the square of 150 is then shaped
    // as a circle.
    Image& face = l.Box(root, "DebugMenuButton", {0, 0.5f}, {0, 0.5f}, {24, 260}, {150, 150},
                        Color::FromHex(0x1C1C1E, 0.82f));
    face.SetShape(ImageShape::Circle);
    l.Label(face.Owner(), "Caption", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 150}, "DEBUG", 32, COLOR_WHITE,
            HAlign::Center, true);
    Button& button = face.Owner().AddComponent<Button>();
    root.AddComponent<DebugButtonWindow>().SetDebugMenuButton(&button, &face);
    return root;
}

} // namespace crowdrig
