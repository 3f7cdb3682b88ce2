/*
 * Picks a biome from the settings and puts its fog colour, sky colours and environment set into
 * the scene. Creation subscribes to the event bus and applies the default biome, so the scene has
 * a look before a stage exists. StageLoaded then replaces it with the fixed or a random biome.
 * Both paths end in Apply, which updates CurrentBiome and the scene before it announces
 * BiomeChanged.
 */
#include "game/level/BiomeGenerator.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "game/core/InGameEvents.h"
#include "game/core/ListExtensions.h"
#include "game/core/Logger.h"
#include "game/settings/GameSetting.h"

namespace crowdrig {

namespace {

/// Stands in for a biome when the settings hold none, so a broken build shows something.
const BiomeInfo& EmptyBiome() {
    // Static, so the reference handed out stays valid after the call returns.
    static const BiomeInfo empty;
    return empty;
}

} // namespace

const BiomeSetting& BiomeGenerator::Settings() {
    return GameSetting::Biome();
}

const BiomeInfo& BiomeGenerator::GetBiomeInfo(Biome biome) const {
    const BiomeSetting& settings = Settings();
    if (settings.Biomes.empty()) {
        Logger::Error("BiomeGenerator: the biome settings list no biome");
        return EmptyBiome();
    }
    return settings.GetInfo(biome);
}

const BiomeInfo& BiomeGenerator::GetRandomBiomeInfo() {
    const BiomeSetting& settings = Settings();
    // Checked before the draw, since an empty list has no element to pick.
    if (settings.Biomes.empty()) {
        Logger::Error("BiomeGenerator: the biome settings list no biome");
        return EmptyBiome();
    }
    return ListExtensions::GetRandomElement(settings.Biomes, GetWorld().GetRandom());
}

const BiomeInfo& BiomeGenerator::GetBiomeInfo(int clearCount) const {
    const BiomeSetting& settings = Settings();
    if (settings.BiomeOrder.empty() || settings.BiomeChangeInterval < 1) {
        Logger::Error("BiomeGenerator: the level-based lookup needs a biome order and a positive interval");
        return GetBiomeInfo(Biome::Default);
    }
    const int64_t order = static_cast<int64_t>(settings.BiomeOrder.size());
    // Integer division keeps one step for BiomeChangeInterval levels in a row: with an interval of
    // 5 and three entries in the order, clearCount 15 to 19 gives step 3, which wraps to entry 0.
    const int64_t step = static_cast<int64_t>(clearCount) / settings.BiomeChangeInterval;
    // In C++ the remainder takes the sign of the dividend, so a negative step needs the added
    // order: step -1 with three entries goes -1, then 2, and picks entry 2.
    return GetBiomeInfo(settings.BiomeOrder[static_cast<size_t>(((step % order) + order) % order)]);
}

void BiomeGenerator::SetCurrentBiomeFog(const BiomeInfo& info) {
    // Only the colour: whether fog is on is the scene's choice.
    if (auto* render = GetWorld().GetSystem<RenderSystem>()) {
        render->Settings().fogColor = info.FogColor;
    }
}

void BiomeGenerator::SetCurrentBiomeSky(const BiomeInfo& info, float) {
    if (auto* render = GetWorld().GetSystem<RenderSystem>()) {
        RenderSettings& settings = render->Settings();
        settings.skyTop = info.SkyBoxMat.TopColor;
        settings.skyEquator = info.SkyBoxMat.EquatorColor;
        settings.skyBottom = info.SkyBoxMat.BottomColor;
    }
}

void BiomeGenerator::SetCurrentBiomeEnvironment(const BiomeInfo& info) {
    SceneObject* environments = _environments.Get();
    if (environments == nullptr) {
        return;
    }
    const auto target = static_cast<int64_t>(info.Biome);
    // Each child is set on or off, so the set of the previous biome goes dark in the same pass. A
    // biome value without a matching child leaves all sets off.
    for (size_t i = 0; i < environments->ChildCount(); ++i) {
        environments->Child(i).SetActive(static_cast<int64_t>(i) == target);
    }
}

void BiomeGenerator::Apply(const BiomeInfo& info) {
    CurrentBiome = info;
    SetCurrentBiomeFog(info);
    SetCurrentBiomeSky(info, 0);
    SetCurrentBiomeEnvironment(info);
    // Triggered last, so a listener finds CurrentBiome, the fog, the sky and the environment
    // already switched.
    InGameEvents::Trigger(GameEventType::BiomeChanged);
}

void BiomeGenerator::OnCreate() {
    InGameEvents::Subscribe(this);
    Apply(GetBiomeInfo(Biome::Default));
}

void BiomeGenerator::OnRemove() {
    InGameEvents::Dispose(this);
}

void BiomeGenerator::OnTriggerEvent(GameEventType eventType) {
    if (eventType != GameEventType::StageLoaded) {
        return;
    }
    const GeneralSetting& general = GameSetting::General();
    // Copied first: Apply overwrites CurrentBiome, which the lookup might return.
    const BiomeInfo info = general.UseFixedEnv ? GetBiomeInfo(general.FixedEnv) : GetRandomBiomeInfo();
    Apply(info);
}

} // namespace crowdrig
