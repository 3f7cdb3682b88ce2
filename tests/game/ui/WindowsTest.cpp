#include "engine/ui/Text.h"
#include "game/ui/NoticeWindow.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/SystemMessageText.h"
#include "tests/game/ui/UiTestWorld.h"

#include <gtest/gtest.h>

namespace crowdrig {
namespace {

class SystemEvents final : public IEventSubscribable<SystemEventType> {
public:
    SystemEvents() { InGameEvents::Subscribe(this); }
    ~SystemEvents() override { InGameEvents::Dispose(this); }
    void OnTriggerEvent(SystemEventType e) override { raised.push_back(e); }
    std::vector<SystemEventType> raised;
};

TEST(SettingWindowTest, ExactlyFiveSecondsDoesNotUnlockTheFirstFrameBeyondDoesOnce) {
    UiTestWorld t;
    SystemEvents events;
    SceneObject& canvas = t.CanvasRoot();
    SettingWindow& window = t.WindowRoot(canvas, "Setting").AddComponent<SettingWindow>();
    window.OnPressedVersionText();
    for (int i = 0; i < 20; ++i) {
        t.world.Tick(0.25f); // exact in floats: 20 frames are 5.0 s
    }
    EXPECT_FLOAT_EQ(window.VersionTextPressingTime(), 5.0f);
    EXPECT_TRUE(events.raised.empty());
    t.world.Tick(0.25f);
    EXPECT_EQ(events.raised, std::vector<SystemEventType>{SystemEventType::RuntimeDebugEnabled});
    EXPECT_EQ(t.haptics->Played(), std::vector<HapticPulse>{HapticPulse::Success});
    t.world.TickSeconds(3, 0.25f); // still held: the unlock ended the press
    EXPECT_EQ(events.raised.size(), 1u);
    EXPECT_EQ(window.VersionTextPressingTime(), 0);

    window.OnPressedVersionText(); // a new press starts from 0
    t.world.TickSeconds(4, 0.25f);
    window.OnReleaseVersionText();
    t.world.Tick(0.25f);
    window.OnPressedVersionText();
    t.world.TickSeconds(4, 0.25f);
    EXPECT_EQ(events.raised.size(), 1u);
}

TEST(NoticeWindowTest, AMessageIsUpForTwoPointSixSecondsThenSwitchedOff) {
    UiTestWorld t;
    const TemplateId message = t.world.Templates().Register("Message", [&t](World& w) -> SceneObject& {
        SceneObject& o = w.CreateObject("Message");
        o.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {600, 100});
        FadeGroup& group = o.AddComponent<FadeGroup>();
        Text& text = w.CreateObject("Text", &o).AddComponent<Text>();
        SystemMessageText& notice = o.AddComponent<SystemMessageText>();
        notice.SetFadeGroup(&group);
        notice.SetTextComponent(&text);
        return o;
    });
    SceneObject& canvas = t.CanvasRoot();
    SceneObject& layer = t.Node(&canvas, "Notice");
    SceneObject& safeArea = t.Node(&layer, "SafeArea");
    NoticeWindow& notice = layer.AddComponent<NoticeWindow>();
    notice.SetSystemTextTemplate(message);
    notice.ShowSystemMessage("Saved!");
    ASSERT_EQ(safeArea.ChildCount(), 1u);
    SceneObject& shown = safeArea.Child(0);
    EXPECT_EQ(shown.FindChild("Text")->GetComponent<Text>()->GetText(), "Saved!");
    EXPECT_EQ(shown.GetComponent<RectTransform>()->AnchoredPosition().y, 300); // its own local placement
    t.world.TickSeconds(0.35f);
    EXPECT_FLOAT_EQ(shown.GetComponent<FadeGroup>()->Alpha(), 1);
    EXPECT_NEAR(shown.GetComponent<RectTransform>()->Scale().x, 1, 1e-3f);
    t.world.TickSeconds(2.2f);
    EXPECT_TRUE(shown.IsActiveSelf());
    t.world.TickSeconds(0.1f);
    EXPECT_FALSE(shown.IsActiveSelf());
    EXPECT_TRUE(shown.IsAlive());
}

} // namespace
} // namespace crowdrig
