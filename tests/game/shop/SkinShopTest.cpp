/*
 * Drives the whole skin shop through ShopTestWorld and checks what it shows: pages and cells,
 * unlocks and selection, taps, tab switching, the preview and the press animation. The save data
 * is the shared state: cells take their unlocks and selection from it when the window is shown,
 * and a tap on an unlocked cell writes the new choice back and raises SkinChanged. Pages are
 * replaced at the next showing, so cells are looked up again after reopening. Animations advance
 * as the world ticks, so waits are explicit.
 */
#include "ShopTestWorld.h"

#include "engine/tween/TweenSystem.h"
#include "game/save/SaveData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace crowdrig {
namespace {

bool SameRotation(const Quat& a, const Quat& b) {
    return 1.0f - std::abs(glm::dot(a, b)) < 1e-6f;
}

struct PageCase {
    int skins;
    int perPage;
    std::vector<int> cellsPerPage;
};

TEST(SkinShop, CharacterTabLaysTheSkinsOutOnPages) {
    // A partly filled last page, an exact fit that must not add an empty page, and fewer skins
    // than one page holds.
    const PageCase cases[] = {
        {7, 3, {3, 3, 1}},
        {6, 3, {3, 3}},
        {2, 6, {2}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skins << " skins, " << c.perPage << " per page");
        ShopTestWorld shop(c.skins, c.perPage);
        shop.Show();
        // The sizes are asserted, not just expected, because the loop below indexes these lists
        // with p; going on after a mismatch could read past the end.
        ASSERT_EQ(shop.tab->SkinPages().size(), c.cellsPerPage.size());
        const std::vector<SceneObject*> panels = shop.scroll->Panels();
        ASSERT_EQ(panels.size(), c.cellsPerPage.size());
        for (size_t p = 0; p < panels.size(); ++p) {
            EXPECT_EQ(shop.tab->SkinPages()[p].Get(), panels[p]);
            EXPECT_EQ(panels[p]->ChildCount(), static_cast<size_t>(c.cellsPerPage[p]));
        }
        ASSERT_EQ(shop.tab->SkinCells().size(), static_cast<size_t>(c.skins));
        for (int i = 0; i < c.skins; ++i) {
            const SkinCell& cell = shop.Cell(i);
            EXPECT_EQ(cell.SkinIndex(), i);
            EXPECT_EQ(cell.PageIndex(), i / c.perPage);
            EXPECT_EQ(cell.Owner().Parent(), panels[static_cast<size_t>(i / c.perPage)]);
            EXPECT_EQ(cell.GetTransform().LocalPosition().z, 0.0f);
        }
    }
}

TEST(SkinShop, CellsShowTheSavedUnlocksAndSelection) {
    struct UnlockCase {
        std::vector<int32_t> unlocked;
        int32_t current;
    };
    const UnlockCase cases[] = {
        {{0}, 0}, // a fresh save
        {{0, 2, 5}, 2},
    };
    for (const UnlockCase& c : cases) {
        ShopTestWorld shop(7, 3);
        // The save is filled after construction but before Show, which is when the cells take
        // their state from it.
        shop.t.Data().UnlockedCharSkins = c.unlocked;
        shop.t.Data().CurrentCharSkinIndex = c.current;
        shop.Show();
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(testing::Message() << "skin " << i);
            const SkinCell& cell = shop.Cell(i);
            const bool unlocked = std::find(c.unlocked.begin(), c.unlocked.end(), i) != c.unlocked.end();
            EXPECT_EQ(cell.Button()->Interactable(), unlocked);
            EXPECT_EQ(cell.SkinImage()->Owner().IsActiveSelf(), unlocked);
            EXPECT_EQ(cell.LockedImage()->IsActiveSelf(), !unlocked);
            if (unlocked) {
                EXPECT_EQ(cell.SkinImage()->GetSprite(), ShopTestWorld::SpriteOf(i));
            }
            EXPECT_EQ(cell.IsSelected(), i == c.current);
        }
        // The preview shows the current skin, standing still, and its camera renders.
        EXPECT_EQ(ShopTestWorld::ActiveModels(*shop.charModels), "char" + std::to_string(c.current) + " ");
        EXPECT_EQ(ShopTestWorld::ActiveModels(*shop.guitarModels), "");
        EXPECT_TRUE(shop.camera->IsEnabled());
    }
}

TEST(SkinShop, TappingAnUnlockedCellChoosesItsSkinOnce) {
    ShopTestWorld shop(7, 3);
    shop.t.Data().UnlockedCharSkins = {0, 1, 2};
    shop.Show();
    // Created after Show, so the counts cover only what happens from the first tap on.
    test::GameEventLog events;

    // The face's parent is the cell root, so this is the same point as the centre of
    // Cell(2).Owner(). Skins 0 to 2 share the first page and can be tapped without scrolling.
    shop.t.Tap(UiTestWorld::Centre(*shop.Cell(2).Button()->Rect()->Owner().Parent()));
    EXPECT_EQ(events.Count(GameEventType::SkinChanged), 1);
    EXPECT_EQ(shop.t.Data().CurrentCharSkinIndex, 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shop.Cell(i).IsSelected(), i == 2) << i;
    }
    EXPECT_EQ(ShopTestWorld::ActiveModels(*shop.charModels), "char2 ");

    shop.t.Tap(UiTestWorld::Centre(shop.Cell(1).Owner()));
    EXPECT_EQ(events.Count(GameEventType::SkinChanged), 2);
    EXPECT_EQ(shop.t.Data().CurrentCharSkinIndex, 1);

    // A locked cell takes no tap.
    shop.t.Data().UnlockedCharSkins = {0, 1};
    // Reopening makes the cells take up the changed unlocks; the one fetched by Cell(2) below is a
    // new object.
    shop.Hide();
    shop.Show();
    shop.t.Tap(UiTestWorld::Centre(shop.Cell(2).Owner()));
    EXPECT_EQ(events.Count(GameEventType::SkinChanged), 2);
    EXPECT_EQ(shop.t.Data().CurrentCharSkinIndex, 1);
    EXPECT_TRUE(shop.Cell(1).IsSelected());
}

TEST(SkinShop, GuitarTabSwitchesTheLookOnlyAndTheSelectedTabIsIgnored) {
    ShopTestWorld shop(4, 3);
    shop.Show();
    shop.t.world.TickSeconds(0.3f);
    RectTransform& charRect = *shop.charTab->GetComponent<RectTransform>();
    RectTransform& guitarRect = *shop.guitarTab->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(charRect.Height(), SkinShopWindow::SELECTED_TAB_HEIGHT);
    EXPECT_FLOAT_EQ(guitarRect.Height(), SkinShopWindow::TAB_HEIGHT);
    EXPECT_FALSE(shop.charTab->GetComponent<Button>()->Interactable());
    EXPECT_TRUE(shop.charBackground->IsEnabled());
    EXPECT_FALSE(shop.guitarBackground->IsEnabled());
    // A copy of the handles, so the later comparisons tell whether the same page objects are still
    // in place.
    const std::vector<Handle<SceneObject>> pages = shop.tab->SkinPages();

    shop.window->OnClickTabButton(0); // already selected: nothing is rebuilt
    EXPECT_EQ(shop.tab->SkinPages(), pages);

    shop.window->OnClickTabButton(1);
    shop.t.world.TickSeconds(0.3f);
    EXPECT_EQ(shop.window->CurrentTabIndex(), 1);
    EXPECT_FLOAT_EQ(charRect.Height(), SkinShopWindow::TAB_HEIGHT);
    EXPECT_FLOAT_EQ(guitarRect.Height(), SkinShopWindow::SELECTED_TAB_HEIGHT);
    EXPECT_TRUE(shop.charTab->GetComponent<Button>()->Interactable());
    EXPECT_FALSE(shop.guitarTab->GetComponent<Button>()->Interactable());
    EXPECT_FALSE(shop.charBackground->IsEnabled());
    EXPECT_TRUE(shop.guitarBackground->IsEnabled());
    EXPECT_EQ(shop.tab->SkinPages(), pages); // the character pages stay as they were

    // On the guitar tab the preview does not follow a skin change.
    shop.t.Data().CurrentCharSkinIndex = 3;
    InGameEvents::Trigger(GameEventType::SkinChanged);
    EXPECT_EQ(ShopTestWorld::ActiveModels(*shop.charModels), "char0 ");
}

TEST(SkinShop, ShowingAgainRebuildsThePagesAndSelectsTheCharacterTab) {
    ShopTestWorld shop(4, 3);
    shop.Show();
    // Leaves the guitar tab open, so finding index 0 after reopening proves a reset and not a
    // leftover.
    shop.window->OnClickTabButton(1);
    const std::vector<Handle<SceneObject>> pages = shop.tab->SkinPages();

    shop.Hide();
    EXPECT_EQ(shop.window->CurrentTabIndex(), -1);
    EXPECT_FALSE(shop.camera->IsEnabled());

    // Skin 3 is alone on the second of the two pages, so the selection is checked beyond the first
    // page.
    shop.t.Data().UnlockedCharSkins = {0, 3};
    shop.t.Data().CurrentCharSkinIndex = 3;
    shop.Show();
    shop.t.world.Tick(); // the old pages go at the end of a frame
    EXPECT_EQ(shop.window->CurrentTabIndex(), 0);
    ASSERT_EQ(shop.tab->SkinPages().size(), 2u);
    // A handle yields null once its object is destroyed, so this shows that the old pages are gone
    // and not merely detached.
    for (const Handle<SceneObject>& old : pages) {
        EXPECT_EQ(old.Get(), nullptr);
    }
    EXPECT_EQ(shop.scroll->PanelCount(), 2u);
    EXPECT_TRUE(shop.Cell(3).IsSelected());
    EXPECT_EQ(ShopTestWorld::ActiveModels(*shop.charModels), "char3 ");
}

TEST(SkinShop, PreviewRestsAtItsFirstAngleUnlessAskedToTurn) {
    ShopTestWorld shop(2, 3);
    shop.t.world.Tick();
    EXPECT_FALSE(shop.camera->IsEnabled()); // the camera renders only while the shop shows
    EXPECT_EQ(ShopTestWorld::ActiveModels(*shop.charModels), "");
    const Quat rest = shop.models->GetTransform().LocalRotation();
    shop.t.world.TickSeconds(1.0f);
    EXPECT_TRUE(SameRotation(shop.models->GetTransform().LocalRotation(), rest));

    shop.preview->SetSkinModel(SkinType::Guitar, 1, true);
    EXPECT_EQ(ShopTestWorld::ActiveModels(*shop.guitarModels), "guitar1 ");
    EXPECT_EQ(ShopTestWorld::ActiveModels(*shop.charModels), "");
    shop.t.world.TickSeconds(1.0f); // a quarter turn
    // The sign is dropped below because the direction of the turn is not what is tested. At 90
    // degrees a second, the margin of 5 degrees is worth about 0.056 s of turning.
    const float yaw = shop.models->GetTransform().LocalEulerAngles().y;
    EXPECT_NEAR(std::abs(yaw), 90.0f, 5.0f);

    // No frame runs between this call and the checks, so the return to the rest angle must be
    // immediate.
    shop.preview->SetSkinModel(SkinType::Character, 1, false);
    EXPECT_TRUE(SameRotation(shop.models->GetTransform().LocalRotation(), rest));
    EXPECT_EQ(ShopTestWorld::ActiveModels(*shop.charModels), "char1 ");

    // An index without a model hides everything and says so.
    shop.preview->SetSkinModel(SkinType::Character, 5, false);
    EXPECT_EQ(ShopTestWorld::ActiveModels(*shop.charModels), "");
}

TEST(SkinShop, PressingACellSquashesItsButtonAndReleasingBouncesItBack) {
    ShopTestWorld shop(1, 3);
    shop.Show();
    RectTransform& face = *shop.Cell(0).Button()->Rect();
    // Taken before the press, so that the release lands on the same point whatever size the face
    // has by then.
    const Vec2 at = UiTestWorld::Centre(face.Owner());
    shop.t.ui->SetPointer({at, true, true, false});
    shop.t.world.TickSeconds(0.3f);
    EXPECT_NEAR(face.Scale().x, 0.88f, 1e-3f);
    shop.t.ui->SetPointer({at, false, false, true});
    // Half a second covers the whole bounce, so only the settled size is checked and not the path
    // to it.
    shop.t.world.TickSeconds(0.5f);
    EXPECT_NEAR(face.Scale().x, 1.0f, 1e-3f);
}

} // namespace
} // namespace crowdrig
