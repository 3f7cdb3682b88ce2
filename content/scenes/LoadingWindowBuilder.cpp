/*
 * Puts together the loading curtain from a root canvas with two children, a gradient panel and a
 * caption. The fade group sits on the root, so one alpha value covers both children. The
 * LoadingWindow component is added at the end and gets pointers to the fade group and the text it
 * works with.
 */
#include "content/scenes/LoadingWindowBuilder.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/GradientEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LayerNo.h"
#include "game/level/LoadingWindow.h"

namespace crowdrig {

namespace {

/// Above every window, the debug tools included.
constexpr int CURTAIN_SORT_ORDER = 1000;

} // namespace

LoadingWindow& BuildLoadingWindow(World& world) {
    SceneObject& root = world.CreateObject("LoadingWindow");
    root.SetLayer(LayerNo::UI);
    root.AddComponent<Canvas>().SetSortOrder(CURTAIN_SORT_ORDER);
    root.AddComponent<RectTransform>().Stretch();
    FadeGroup& fade = root.AddComponent<FadeGroup>();
    // Starts fully transparent and lets input through, so the curtain neither hides nor blocks
    // anything until it is shown.
    fade.SetAlpha(0);
    fade.SetBlocksInput(false);

    SceneObject& panel = world.CreateObject("Panel", &root);
    panel.SetLayer(LayerNo::UI);
    panel.AddComponent<RectTransform>().Stretch();
    panel.AddComponent<Image>();
    GradientEffect& sky = panel.AddComponent<GradientEffect>();
    sky.SetTop(Color::FromHex(0x5EB8FF));
    sky.SetBottom(Color::FromHex(0xCDEBFF));

    SceneObject& label = world.CreateObject("LoadingText", &root);
    label.SetLayer(LayerNo::UI);
    // A box of 900 by 140 centred on the root, which itself stretches over the screen.
    label.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 140});
    Text& text = label.AddComponent<Text>();
    text.SetText("Loading...");
    text.SetFontSize(88);
    text.SetBold(true);
    text.SetOutline(3, Color::FromHex(0x1C1C1E));
    text.SetTouchTarget(false);

    LoadingWindow& window = root.AddComponent<LoadingWindow>();
    window.SetFadeGroup(&fade);
    window.SetLoadingText(&text);
    return window;
}

} // namespace crowdrig
