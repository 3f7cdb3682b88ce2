/*
 * Builds a whole skin shop in memory for tests. The constructor loads generated settings,
 * registers the page and cell templates, then creates the preview, the canvas with its window
 * manager, the tabs and the scroll view, and wires them together before handing the window to the
 * manager. Tests open and close the shop with Show and Hide and read the result through the public
 * pointers, which are usable only while this object lives. One index i ties a skin to its settings
 * entry, its sprite and its character model.
 */
#pragma once
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/GradientEffect.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Text.h"
#include "game/coins/StoredCoinArea.h"
#include "game/core/TagName.h"
#include "game/shop/CharSkinTab.h"
#include "game/shop/GuitarSkinTab.h"
#include "game/shop/SkinCell.h"
#include "game/shop/SkinPreview.h"
#include "game/shop/SkinShopWindow.h"
#include "game/ui/UIManager.h"
#include "tests/game/ui/UiTestWorld.h"

#include <nlohmann/json.hpp>

#include <string>

namespace crowdrig {

/// A shop window under a window manager, with `skins` character skins in the settings, small
/// page and cell templates, and a preview with one model per skin. Cells are 200 × 200.
class ShopTestWorld {
public:
    ShopTestWorld(int skins, int cellsPerPage) : _settings(SkinSettings(skins), "shop-settings") {
        test::LoadSettingsOrFail(_settings.Path());
        World& world = t.world;
        // Three columns take 3 × 200 + 2 × 20 = 640 units and two rows take 420, so a page of six
        // cells fits the 900 × 700 viewport made below.
        const TemplateId page = world.Templates().Register("page", [](World& w) -> SceneObject& {
            SceneObject& p = w.CreateObject("page");
            p.AddComponent<RectTransform>();
            GridLayout& grid = p.AddComponent<GridLayout>();
            grid.SetCellSize({200, 200});
            grid.SetSpacing({20, 20});
            grid.SetColumns(3);
            return p;
        });
        // The builder captures `this` because it creates nodes through `t`, so the template must
        // not be used after this object is gone.
        const TemplateId cell = world.Templates().Register("cell", [this](World& w) -> SceneObject& {
            SceneObject& root = t.Node(nullptr, "cell", {200, 200});
            SceneObject& selected = t.Node(&root, "selected");
            SceneObject& face = t.Node(&root, "button", {200, 200});
            face.AddComponent<Image>();
            Button& button = face.AddComponent<Button>();
            Image& picture = t.Node(&face, "picture").AddComponent<Image>();
            // The picture is drawn over the face, so it must not take touches itself; the Button
            // on the face is what a tap has to reach.
            picture.SetTouchTarget(false);
            SceneObject& locked = t.Node(&face, "locked");
            SkinCell& c = root.AddComponent<SkinCell>();
            c.SetButton(&button);
            c.SetSkinImage(&picture);
            c.SetLockedImage(&locked);
            c.SetSelectedView(&selected);
            return root;
        });

        World::BuildScope scope(world);
        // The preview stands first: the window finds it when it is created.
        SceneObject& previewRoot = world.CreateObject("preview");
        // No setter below hands the preview to the window; this tag marks the object for the
        // lookup.
        previewRoot.SetTag(std::string(TagName::SKIN_DISPLAY));
        models = &world.CreateObject("models", &previewRoot);
        charModels = &world.CreateObject("charModels", models);
        // Models are created in skin order, so the child at position i is named after i and a name
        // read back tells which index is shown.
        for (int i = 0; i < skins; ++i) {
            world.CreateObject("char" + std::to_string(i), charModels);
        }
        guitarModels = &world.CreateObject("guitarModels", models);
        for (int i = 0; i < 2; ++i) {
            world.CreateObject("guitar" + std::to_string(i), guitarModels);
        }
        camera = &world.CreateObject("camera", &previewRoot).AddComponent<Camera>();
        preview = &previewRoot.AddComponent<SkinPreview>();
        preview->SetModels(models);
        preview->SetCharModels(charModels);
        preview->SetGuitarModels(guitarModels);
        preview->SetRenderCamera(camera);

        SceneObject& root = t.CanvasRoot("UIManager");
        manager = &root.AddComponent<UIManager>();
        SceneObject& shop = t.WindowRoot(root, "shop");
        charBackground = &t.Node(&shop, "charBackground").AddComponent<GradientEffect>();
        guitarBackground = &t.Node(&shop, "guitarBackground").AddComponent<GradientEffect>();
        display = &t.Node(&shop, "display").AddComponent<Image>();
        SceneObject& coins = t.Node(&shop, "coins");
        coinText = &t.Node(&coins, "coinText").AddComponent<Text>();
        StoredCoinArea& coinArea = coins.AddComponent<StoredCoinArea>();
        coinArea.SetCoinText(coinText);

        charTab = &t.Node(&shop, "charTab", {300, 80});
        charTab->GetComponent<RectTransform>()->SetAnchoredPosition({-200, 800});
        charTab->AddComponent<Image>();
        charTab->AddComponent<Button>();
        tab = &charTab->AddComponent<CharSkinTab>();
        guitarTab = &t.Node(&shop, "guitarTab", {300, 80});
        guitarTab->GetComponent<RectTransform>()->SetAnchoredPosition({200, 800});
        guitarTab->AddComponent<Image>();
        guitarTab->AddComponent<Button>();
        guitarTab->AddComponent<GuitarSkinTab>();

        SceneObject& viewport = t.Node(&shop, "viewport", {900, 700});
        scroll = &viewport.AddComponent<PagedScrollView>();
        SceneObject& content = world.CreateObject("content", &viewport);
        content.AddComponent<RectTransform>().Stretch();
        scroll->SetContent(content.GetComponent<RectTransform>());
        tab->SetCellCountPerPage(cellsPerPage);
        tab->SetScrollSnap(scroll);
        tab->SetGridTemplate(page);
        tab->SetCellTemplate(cell);
        // The keys must equal the `_shopUnlockedImage` values written by SkinSettings; a skin
        // whose name has no sprite here could not show its picture.
        for (int i = 0; i < skins; ++i) {
            tab->SetSkinSprite("Shop" + std::to_string(i), SpriteOf(i));
        }

        window = &shop.AddComponent<SkinShopWindow>();
        window->SetStoredCoinArea(&coinArea);
        window->SetSkinDisplayImage(display);
        window->SetTabButtons(charTab->GetComponent<RectTransform>(),
                              guitarTab->GetComponent<RectTransform>());
        window->SetBackgrounds(charBackground, guitarBackground);
        manager->SetWindow(WindowType::SkinShop, window);
    }

    /// The picture the test settings give skin `i`.
    static Sprite SpriteOf(int i) { return Sprite{TextureId{static_cast<uint32_t>(100 + i)}}; }

    // Runs one frame after the request, before a test looks at the result. Animations need more
    // time, which tests add with TickSeconds.
    void Show() {
        manager->SetWindowVisible(WindowType::SkinShop, true, 0, 0);
        t.world.Tick();
    }
    void Hide() {
        manager->SetWindowVisible(WindowType::SkinShop, false, 0, 0);
        t.world.Tick();
    }
    // `i` counts skins across all pages, not within one, and an index past the end throws.
    // Reopening the shop builds new cells, so fetch the cell again instead of keeping the
    // reference.
    SkinCell& Cell(int i) const { return *tab->SkinCells().at(static_cast<size_t>(i)).Get(); }
    /// Names of the active models under `set`.
    static std::string ActiveModels(const SceneObject& set) {
        // Each name is followed by a space, so one active model gives "char2 " and none gives an
        // empty string. Only the child's own flag counts; an inactive parent does not change the
        // result.
        std::string names;
        for (const SceneObject* child : set.Children()) {
            if (child->IsActiveSelf()) {
                names += child->Name() + " ";
            }
        }
        return names;
    }

    // Declared first, so it is destroyed last and the settings copy goes while the world still
    // exists.
    UiTestWorld t;
    UIManager* manager = nullptr;
    SkinShopWindow* window = nullptr;
    CharSkinTab* tab = nullptr;
    PagedScrollView* scroll = nullptr;
    SceneObject* charTab = nullptr;
    SceneObject* guitarTab = nullptr;
    GradientEffect* charBackground = nullptr;
    GradientEffect* guitarBackground = nullptr;
    Image* display = nullptr;
    Text* coinText = nullptr;
    SkinPreview* preview = nullptr;
    Camera* camera = nullptr;
    SceneObject* models = nullptr;
    SceneObject* charModels = nullptr;
    SceneObject* guitarModels = nullptr;

private:
    // Called from the initialiser list, so it must not use `_settings`, which does not exist yet.
    // Types alternate with the index: three skins get 0, 1, 0.
    static test::SettingsChanges SkinSettings(int skins) {
        // Starting from an explicit array keeps the value a list even for zero skins, where a
        // default json would stay null.
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < skins; ++i) {
            list.push_back({{"_skinID", "Skin" + std::to_string(i)},
                            {"_skinType", i % 2},
                            {"_shopUnlockedImage", "Shop" + std::to_string(i)}});
        }
        return {{"SkinSetting", {{"_charSkins", list}}}};
    }

    test::SettingsCopy _settings;
};

} // namespace crowdrig
