/*
 * Checks the shop as built from the shipped settings, first at rest and then through taps on its
 * buttons. Build() must run before a test reads the window. After that, coins and unlocked skins
 * are written into the save data, the shop is opened, and its texts, cells, tabs and events are
 * compared with the save and the settings.
 */
#include "ShopContentWorld.h"

#include "game/save/SaveData.h"
#include "game/settings/GameSetting.h"
#include "game/shop/CharSkinTab.h"
#include "game/shop/SkinPreview.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

TEST(ShopContent, PreviewHoldsOneModelPerSkinInSkinOrder) {
    ShopContentWorld shop;
    shop.Build();
    ASSERT_NE(shop.window, nullptr);
    SkinPreview* preview = shop.window->SkinDisplay();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetTransform().Position(), SKIN_PREVIEW_POSITION);
    SceneObject* charModels = preview->Owner().FindChild("Models")->FindChild("CharModels");
    ASSERT_NE(charModels, nullptr);
    const auto& skins = GameSetting::Skin().CharSkins;
    // Checked with ASSERT because the loop below uses one index for both lists.
    ASSERT_EQ(charModels->ChildCount(), skins.size());
    for (size_t i = 0; i < skins.size(); ++i) {
        EXPECT_EQ(charModels->Child(i).Name(), skins[i].SkinID);
        EXPECT_FALSE(charModels->Child(i).IsActiveSelf());
    }
    EXPECT_FALSE(preview->RenderCamera()->IsEnabled());
}

TEST(ShopContent, ShopShowsTheSkinsAndItsButtonsWork) {
    ShopContentWorld shop;
    shop.Build();
    ASSERT_NE(shop.window, nullptr);
    // Written before the shop opens; the second skin has to be unlocked here for the tap on it
    // below to choose it.
    shop.t.Data().UnlockedCharSkins = {0, 1};
    shop.t.Data().StoredCoin = 1234;
    ASSERT_TRUE(ShowSkinShop(shop.t.world));
    shop.t.world.Tick();
    shop.t.world.Tick();
    EXPECT_EQ(shop.Find("CoinText").GetComponent<Text>()->GetText(), "1234");

    // Both shipped skins sit on the first page; tapping the second chooses it.
    const auto* tab = shop.Find(SKIN_SHOP_CHAR_TAB_NAME).GetComponent<CharSkinTab>();
    ASSERT_EQ(tab->SkinCells().size(), GameSetting::Skin().CharSkins.size());
    EXPECT_EQ(tab->SkinPages().size(), 1u);
    // Created after the shop has opened, so the count covers only what the tap raises.
    test::GameEventLog events;
    shop.t.Tap(UiTestWorld::Centre(tab->SkinCells()[1]->Owner()));
    EXPECT_EQ(shop.t.Data().CurrentCharSkinIndex, 1);
    EXPECT_EQ(events.Count(GameEventType::SkinChanged), 1);

    shop.t.Tap(UiTestWorld::Centre(shop.Find(SKIN_SHOP_GUITAR_TAB_NAME)));
    EXPECT_EQ(shop.window->CurrentTabIndex(), 1);
    shop.t.Tap(UiTestWorld::Centre(shop.Find(SKIN_SHOP_CHAR_TAB_NAME)));
    EXPECT_EQ(shop.window->CurrentTabIndex(), 0);

    shop.t.Tap(UiTestWorld::Centre(shop.Find(SKIN_SHOP_CLOSE_BUTTON_NAME)));
    shop.t.world.Tick();
    // No tab is current once the shop is closed, which reads as -1, and the preview camera is off
    // again.
    EXPECT_EQ(shop.window->CurrentTabIndex(), -1);
    EXPECT_FALSE(shop.window->SkinDisplay()->RenderCamera()->IsEnabled());
    // Every picture named by the settings was found.
    for (const std::string& line : shop.t.log) {
        EXPECT_EQ(line.find("CharSkinTab"), std::string::npos) << line;
    }
}

} // namespace
} // namespace crowdrig
