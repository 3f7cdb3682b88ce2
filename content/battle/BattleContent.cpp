/*
 * Registers builder functions under template names, so that a world can create enemies and the
 * gauge by name. The shorter RegisterBattleTemplates registers the crowd, boss and gauge builders;
 * the longer one calls it and then adds the layouts found on disk. The gauge is assembled here
 * from plain UI objects, while enemies come from EnemyTemplates::Build.
 */
#include "content/battle/BattleContent.h"

#include "content/battle/BattleContentLayout.h"
#include "content/battle/EnemyTemplates.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/PopularityGauge.h"

namespace crowdrig {

namespace {

SceneObject& BuildPopularityGauge(World& world) {
    World::BuildScope scope(world);
    SceneObject& root = world.CreateObject("PopularityGauge");
    const auto bar = [&world, &root](const char* name, Color color) -> Image& {
        SceneObject& object = world.CreateObject(name, &root);
        object.AddComponent<RectTransform>().SetSizeDelta(Vec2(320, 44));
        auto& image = object.AddComponent<Image>();
        image.SetShape(ImageShape::RoundedRectangle);
        // Half the height of 44, so the ends are full half circles.
        image.SetCornerRadius(22);
        image.SetFillMethod(ImageFill::Horizontal);
        image.SetColor(color);
        return image;
    };
    bar("Background", Color::FromHex(0x1C1C1E, 0.35f));
    Image& shadow = bar("BarFillShadow", Color::FromHex(0x28B84C));
    Image& fill = bar("BarFill", Color::FromHex(0x30D158));
    SceneObject& label = world.CreateObject("PhaseText", &root);
    label.AddComponent<RectTransform>().SetSizeDelta(Vec2(320, 60));
    auto& text = label.AddComponent<Text>();
    text.SetFontSize(40);
    text.SetBold(true);

    // Added last, once the images and the text it is given exist. The first two state colours
    // repeat those the fill and its shadow were built with.
    auto& gauge = root.AddComponent<PopularityGauge>();
    gauge.SetBarFillImage(fill);
    gauge.SetBarFillShadowImage(shadow);
    gauge.SetPhaseText(text);
    gauge.SetStateColors({Color::FromHex(0x30D158), Color::FromHex(0x28B84C), Color::FromHex(0x34C759),
                          Color::FromHex(0x2A9F48), Color::FromHex(0xFFD60A), Color::FromHex(0xE0A800),
                          Color::FromHex(0xFF9F0A), Color::FromHex(0xD9870A), Color::FromHex(0xFF453A),
                          Color::FromHex(0xC9302C)});
    return root;
}

} // namespace

void RegisterBattleTemplates(World& world) {
    TemplateRegistry& templates = world.Templates();
    // One name stands for all three, as they are registered together.
    if (templates.Find(CROWD_ENEMY_TEMPLATE)) {
        return; // registered already
    }
    // Both enemy builders hold this pointer, so they share one cache that lives as long as either
    // of them.
    auto graphs = std::make_shared<EnemyTemplates::GraphCache>();
    templates.Register(CROWD_ENEMY_TEMPLATE, [graphs](World& w) -> SceneObject& {
        return EnemyTemplates::Build(w, EnemyType::Crowd, *graphs);
    });
    templates.Register(BOSS_ENEMY_TEMPLATE, [graphs](World& w) -> SceneObject& {
        return EnemyTemplates::Build(w, EnemyType::Boss, *graphs);
    });
    templates.Register(POPULARITY_GAUGE_TEMPLATE, BuildPopularityGauge);
}

std::vector<std::string> RegisterBattleTemplates(World& world, const std::filesystem::path& assetsDir) {
    // Comes first so that the layouts can refer to these templates by name.
    RegisterBattleTemplates(world);
    return RegisterBattleContentTemplates(world, assetsDir);
}

} // namespace crowdrig
