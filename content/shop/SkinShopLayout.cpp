/*
 * Lays out the skin shop's user interface and registers it as three templates: a page grid, a skin
 * cell and the window. The small helpers at the top create placed objects and return the component
 * that later code wires up. BuildWindowObjects creates the window from back to front, then gives
 * the tabs and the SkinShopWindow component the parts they work with and connects the buttons. All
 * three templates have to be registered before BuildWindow is called.
 */
#include "content/shop/SkinShopLayout.h"

#include "content/shop/ShopContent.h"
#include "content/shop/ShopIcons.h"
#include "content/ui/UiBuilder.h"
#include "content/ui/UiIcon.h"
#include "content/ui/UiPalette.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/GradientEffect.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/coins/StoredCoinArea.h"
#include "game/core/Logger.h"
#include "game/settings/CharSkin.h"
#include "game/settings/GameSetting.h"
#include "game/shop/CharSkinTab.h"
#include "game/shop/GuitarSkinTab.h"
#include "game/shop/SkinCell.h"
#include "game/shop/SkinShopWindow.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

namespace crowdrig {

namespace {

const Color INK = Color::FromHex(0x1C1C1E);
const Color SELECTED_GREEN = Color::FromHex(0x30D158);
const Color LOCKED_FILL = Color::FromHex(0xE5E5EA);
const Color SHADOW{0, 0, 0, 0.16f};

// Shared by the page grid and the cell. Three columns take 3 * 280 + 2 * 30 = 900 of the
// viewport's 960 width, and a page's six cells make two rows, 2 * 300 + 40 = 640 of its 680
// height; a change here has to fit both.
const Vec2 CELL_SIZE{280, 300};

SceneObject& Node(World& world, SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos,
                  Vec2 size) {
    SceneObject& o = world.CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Place(anchor, pivot, pos, size);
    return o;
}

Image& Box(World& world, SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
           Color color, float radius = 0) {
    Image& image = Node(world, parent, name, anchor, pivot, pos, size).AddComponent<Image>();
    image.SetColor(color);
    // A radius of 0 leaves the image in its default shape.
    if (radius > 0) {
        image.SetShape(ImageShape::RoundedRectangle);
        image.SetCornerRadius(radius);
    }
    return image;
}

Text& Label(World& world, SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
            std::string_view text, float fontSize, Color color, float outline = 0) {
    Text& label = Node(world, parent, name, anchor, pivot, pos, size).AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetBold(true);
    label.SetAlignment(HAlign::Center, VAlign::Middle);
    // Labels lie on top of buttons here, so they let touches through to them.
    label.SetTouchTarget(false);
    if (outline > 0) {
        label.SetOutline(outline, INK);
    }
    return label;
}

GradientEffect& Gradient(Image& image, Color top, Color bottom) {
    GradientEffect& gradient = image.Owner().AddComponent<GradientEffect>();
    gradient.SetTop(top);
    gradient.SetBottom(bottom);
    return gradient;
}

/// The gradient colour that gives `wanted` once tinted by an image of colour `tint`.
Color Untinted(Color wanted, Color tint) {
    // Undoes the tint by dividing: red 0x7B under tint 0xA0 gives 123 / 160 = 0.77, which the tint
    // brings back to 123. The tint's channels must not be 0, and a wanted channel brighter than
    // the tint is capped at 1, so it shows as the tint itself.
    return {std::min(wanted.r / tint.r, 1.0f), std::min(wanted.g / tint.g, 1.0f),
            std::min(wanted.b / tint.b, 1.0f), wanted.a};
}

/// A tab on the panel's top edge: it grows upward when selected.
RectTransform& Tab(World& world, SceneObject& parent, const char* name, float x, std::string_view caption) {
    // Anchored and pivoted at the bottom centre, so a greater height extends upward only.
    Image& face = Box(world, parent, name, {0.5f, 0}, {0.5f, 0}, {x, 0}, {440, SkinShopWindow::TAB_HEIGHT},
                      COLOR_WHITE, 28);
    face.Owner().AddComponent<Button>();
    // Hung from the top edge, so the caption rises with a growing tab.
    Label(world, face.Owner(), "Label", {0.5f, 1}, {0.5f, 1}, {0, 0}, {440, 80}, caption, 42, INK);
    return *face.Rect();
}

/// The white pill with a coin and the stored total, as on the other windows.
StoredCoinArea& Coins(World& world, SceneObject& header) {
    UiBuilder ui(world);
    const Vec2 size{330, 112};
    const Vec2 right{1, 0.5f};
    ui.Shadow(header, right, right, {-36, 0}, size, size.y * 0.5f, 8);
    // Half the height as corner radius turns the ends into half circles.
    Image& pill =
        ui.Box(header, "StoredCoinArea", right, right, {-36, 0}, size, UiPalette::PANEL, size.y * 0.5f);
    // Centred 52 from the left and 110 wide, the coin ends at 107, and the amount's box from 116
    // to 312 stays clear of it inside the 330-wide pill.
    Image& icon =
        ui.Icon(pill.Owner(), "CoinIcon", UiIcon::Coin, {0, 0.5f}, {0.5f, 0.5f}, {52, 0}, {110, 110});
    Text& amount = ui.Label(pill.Owner(), "CoinText", {0, 0.5f}, {0, 0.5f}, {116, 2}, {196, 100}, "0", 60,
                            UiPalette::INK, true, HAlign::Center);
    StoredCoinArea& area = pill.Owner().AddComponent<StoredCoinArea>();
    area.SetCoinImageRect(icon.Rect());
    area.SetCoinText(&amount);
    return area;
}

} // namespace

TemplateId SkinShopLayout::RegisterPageTemplate(World& world) {
    return world.Templates().Register(SKIN_SHOP_PAGE_TEMPLATE, [](World& w) -> SceneObject& {
        SceneObject& page = w.CreateObject("SkinPage");
        page.AddComponent<RectTransform>();
        GridLayout& grid = page.AddComponent<GridLayout>();
        grid.SetCellSize(CELL_SIZE);
        grid.SetSpacing({30, 40});
        grid.SetColumns(3);
        grid.SetCenterRows(true);
        grid.SetPadding({0, 0, 30, 0});
        return page;
    });
}

TemplateId SkinShopLayout::RegisterCellTemplate(World& world) {
    return world.Templates().Register(SKIN_SHOP_CELL_TEMPLATE, [](World& w) -> SceneObject& {
        SceneObject& root = w.CreateObject("SkinCell");
        root.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, CELL_SIZE);
        // 24 larger than the cell in both directions and created first, so a green rim of 12 shows
        // around the face when this is on.
        Image& selected = Box(w, root, "Selected", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, CELL_SIZE + Vec2(24),
                              SELECTED_GREEN, 46);
        // Only the button's face is left to take touches; every other image in the cell is
        // switched off for them.
        selected.SetTouchTarget(false);
        Box(w, root, "Shadow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -8}, CELL_SIZE, SHADOW, 36)
            .SetTouchTarget(false);
        Image& face = Box(w, root, "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, CELL_SIZE, COLOR_WHITE, 36);
        Button& button = face.Owner().AddComponent<Button>();
        Image& picture =
            Box(w, face.Owner(), "SkinImage", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {230, 230}, COLOR_WHITE);
        picture.SetTouchTarget(false);
        // At 256 by 276 it hides the 230 by 230 picture completely and leaves a white border of
        // 12.
        Image& locked = Box(w, face.Owner(), "Locked", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                            CELL_SIZE - Vec2(24), LOCKED_FILL, 28);
        locked.SetTouchTarget(false);
        UiBuilder(w)
            .Icon(locked.Owner(), "Padlock", UiIcon::Lock, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 150},
                  UiPalette::INK_SOFT)
            .SetTouchTarget(false);

        SkinCell& cell = root.AddComponent<SkinCell>();
        cell.SetButton(&button);
        cell.SetSkinImage(&picture);
        // The cell gets the whole object here, not the image, because the padlock is its child and
        // has to come and go with it.
        cell.SetLockedImage(&locked.Owner());
        cell.SetSelectedView(&selected.Owner());
        return root;
    });
}

namespace {

constexpr int SHOP_SORT = 20;

/// The skin pictures of one world, by skin.
struct SkinIcons {
    // Set once the sprites have been made, so further windows of the same registration reuse the
    // textures.
    bool drawn = false;
    // Indexed by the numeric value of CharSkin.
    std::array<Sprite, CHAR_SKIN_COUNT> sprites{};
};

// Returns the root with everything wired, still transparent. The components that drive the window
// are set up after the objects they point to have been created.
SceneObject& BuildWindowObjects(World& world, TemplateId page, TemplateId cellTemplate, SkinIcons& icons) {
    SceneObject& root = world.CreateObject(SKIN_SHOP_WINDOW_NAME);
    root.AddComponent<RectTransform>().Stretch();
    // Over the home window, as the settings popup is, so that closing the shop shows it again.
    root.AddComponent<Canvas>().SetSortOrder(SHOP_SORT);
    root.AddComponent<FadeGroup>().SetAlpha(0);

    // Backgrounds: the screen for the character tab, the lower panel for the guitar tab.
    SceneObject& backdrop = world.CreateObject("CharBackground", &root);
    backdrop.AddComponent<RectTransform>().Stretch();
    // Off (the guitar tab), the backdrop shows its plain colour; on, the gradient is tinted by it.
    Image& backdropImage = backdrop.AddComponent<Image>();
    const Color plain = Color::FromHex(0xA0C0FF);
    backdropImage.SetColor(plain);
    GradientEffect& charBackground = Gradient(backdropImage, Untinted(Color::FromHex(0x7B61FF), plain),
                                              Untinted(Color::FromHex(0x5EB8FF), plain));

    SceneObject& header = Node(world, root, "Header", {0.5f, 1}, {0.5f, 1}, {0, -50}, {1080, 150});
    UiBuilder ui(world);
    Button& closeButton = ui.IconButton(header, SKIN_SHOP_CLOSE_BUTTON_NAME, UiIcon::Close, {0, 0.5f},
                                        {0, 0.5f}, {36, 0}, 130, UiPalette::PANEL, UiPalette::INK, true);
    ui.Caption(header, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {520, 140}, "SKINS", 92);
    StoredCoinArea& coins = Coins(world, header);

    // The preview on a soft disc.
    Image& disc =
        Box(world, root, "PreviewDisc", {0.5f, 1}, {0.5f, 1}, {0, -300}, {720, 720}, Color{1, 1, 1, 0.22f});
    disc.SetShape(ImageShape::Circle);
    disc.SetTouchTarget(false);
    Image& display =
        Box(world, root, "SkinDisplayImage", {0.5f, 1}, {0.5f, 1}, {0, -220}, {840, 840}, COLOR_WHITE);
    display.SetTouchTarget(false);

    // The panel with the tabs on its top edge.
    Image& panel =
        Box(world, root, "GuitarBackground", {0.5f, 0}, {0.5f, 0}, {0, 60}, {1000, 760}, COLOR_WHITE, 44);
    GradientEffect& guitarBackground = Gradient(panel, Color::FromHex(0xFFB340), Color::FromHex(0xFF6B3D));
    // The panel's top is at 60 + 760 = 820, and the tabs start 20 lower, overlapping it so that no
    // gap opens between them.
    SceneObject& tabs = Node(world, root, "Tabs", {0.5f, 0}, {0.5f, 0}, {0, 60 + 760 - 20}, {1000, 20});
    // 440 wide at -230 and 230, the tabs reach from -450 to -10 and from 10 to 450, inside the
    // panel's 1000.
    RectTransform& charTab = Tab(world, tabs, SKIN_SHOP_CHAR_TAB_NAME, -230, "CHARACTER");
    RectTransform& guitarTab = Tab(world, tabs, SKIN_SHOP_GUITAR_TAB_NAME, 230, "GUITAR");

    // 20 below the panel's centre: 60 stay free at the top, under the tabs, and 20 at the bottom.
    SceneObject& viewport =
        Node(world, panel.Owner(), SKIN_SHOP_PAGES_NAME, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {960, 680});
    viewport.AddComponent<RectMask>();
    PagedScrollView& scroll = viewport.AddComponent<PagedScrollView>();
    SceneObject& content = world.CreateObject("Content", &viewport);
    content.AddComponent<RectTransform>().Stretch();
    scroll.SetContent(content.GetComponent<RectTransform>());

    CharSkinTab& charContent = charTab.Owner().AddComponent<CharSkinTab>();
    charContent.SetCellCountPerPage(SKIN_SHOP_CELLS_PER_PAGE);
    charContent.SetScrollSnap(&scroll);
    charContent.SetGridTemplate(page);
    charContent.SetCellTemplate(cellTemplate);
    // Each skin's picture under the name its settings give it.
    if (!icons.drawn) {
        icons.drawn = true;
        for (int i = 0; i < CHAR_SKIN_COUNT; ++i) {
            icons.sprites[static_cast<size_t>(i)] = ShopIcons::CharSkinIcon(world, static_cast<CharSkin>(i));
        }
    }
    // Without loaded settings the pictures have no names to go under, so the tab gets none. A skin
    // type must lie below CHAR_SKIN_COUNT, as it indexes the array directly.
    if (GameSetting::IsLoaded()) {
        for (const CharSkinInfo& info : GameSetting::Skin().CharSkins) {
            charContent.SetSkinSprite(info.ShopUnlockedImage,
                                      icons.sprites[static_cast<size_t>(info.SkinType)]);
        }
    }
    guitarTab.Owner().AddComponent<GuitarSkinTab>();

    SkinShopWindow& window = root.AddComponent<SkinShopWindow>();
    window.SetStoredCoinArea(&coins);
    window.SetSkinDisplayImage(&display);
    window.SetTabButtons(&charTab, &guitarTab);
    window.SetBackgrounds(&charBackground, &guitarBackground);

    // The listeners keep a handle, not a pointer, so a click that arrives after the window is gone
    // finds null and does nothing.
    const Handle<SkinShopWindow> handle = &window;
    closeButton.ClickEvent().AddListener([handle] {
        if (SkinShopWindow* w = handle.Get()) {
            w->OnClickCloseButton();
        }
    });
    for (int tab = 0; tab < 2; ++tab) {
        // Tab 0 is the character tab and 1 the guitar tab, in the order given to SetTabButtons;
        // the button is there because Tab added it.
        RectTransform& rect = tab == 0 ? charTab : guitarTab;
        rect.Owner().GetComponent<Button>()->ClickEvent().AddListener([handle, tab] {
            if (SkinShopWindow* w = handle.Get()) {
                w->OnClickTabButton(tab);
            }
        });
    }
    return root;
}

} // namespace

TemplateId SkinShopLayout::RegisterWindowTemplate(World& world) {
    // Shared with the builder stored in the template, so the pictures are drawn for the first
    // window built and live as long as that builder.
    auto icons = std::make_shared<SkinIcons>();
    return world.Templates().Register(SKIN_SHOP_WINDOW_TEMPLATE, [icons](World& w) -> SceneObject& {
        const TemplateId page = w.Templates().Find(SKIN_SHOP_PAGE_TEMPLATE);
        const TemplateId cell = w.Templates().Find(SKIN_SHOP_CELL_TEMPLATE);
        // A missing template is logged, and the window is still built, with an empty id for the
        // tab.
        if (!page || !cell) {
            Logger::Error(
                "SkinShopLayout: the page and cell templates are not registered (RegisterShopTemplates)");
        }
        return BuildWindowObjects(w, page, cell, *icons);
    });
}

SkinShopWindow* SkinShopLayout::BuildWindow(World& world, SceneObject& parent) {
    const TemplateId id = world.Templates().Find(SKIN_SHOP_WINDOW_TEMPLATE);
    if (!id) {
        Logger::Error("SkinShopLayout: the shop templates are not registered (RegisterShopTemplates)");
        return nullptr;
    }
    // The component sits on the template's root object, so it is found on the instance itself.
    return world.Instantiate(id, &parent).GetComponent<SkinShopWindow>();
}

} // namespace crowdrig
