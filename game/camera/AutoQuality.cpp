/*
 * Holds one device rank and one quality level for the whole program and hands level changes to a
 * replaceable applier. Assessing rates the hardware facts, and stepping up or down moves the rank
 * by one; both then go through Apply and SetQualityLevel to the applier. SetQualityLevel can also
 * be called directly, which changes the level but not the rank.
 */
#include "game/camera/AutoQuality.h"

#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/RenderSystem.h"
#include "game/camera/DeviceRating.h"
#include "game/core/Logger.h"

#include <algorithm>
#include <fmt/format.h>

namespace crowdrig {

namespace {

void ApplyDefault(World& world, int level, bool applyExpensiveChanges) {
    if (RenderSystem* render = world.GetSystem<RenderSystem>()) {
        // Fog follows the level on every call; the picture quality changes only when expensive
        // changes are allowed.
        render->Settings().fogEnabled = level >= 1;
        if (applyExpensiveChanges) {
            RenderBackend& backend = render->Backend();
            backend.SetPictureQuality(AutoQuality::PictureAt(level, backend.DrawsInSoftware()));
        }
    }
}

AutoQuality::Applier& CurrentApplier() {
    // Made on the first call, so it is ready whatever the order in which other statics are
    // initialised. The reference returned lets callers replace it.
    static AutoQuality::Applier applier = ApplyDefault;
    return applier;
}

} // namespace

float AutoQuality::ParticleDensity() {
    switch (_qualityLevel) {
    case 0:
        return 0.25f;
    case 1:
        return 0.5f;
    // Levels 2 and 3 land here, and so does -1, the level before any was applied.
    default:
        return 1;
    }
}

PictureQuality AutoQuality::PictureAt(int level, bool software) {
    // A processor drawing the pictures pays for every sample and pixel, whatever the rank.
    if (software) {
        return {1, SOFTWARE_SCENE_SCALE};
    }
    // Level 0 gives 1 sample at 0.75 scale, level 1 gives 1 sample at full size, and levels 2 and
    // 3 give 4 samples at full size.
    return {level >= 2 ? 4 : 1, level == 0 ? VERY_LOW_SCENE_SCALE : 1.0f};
}

void AutoQuality::AssessQuality(World& world) {
    // The world being assessed, bound or not, says what the device is.
    const PlatformServices* services = world.GetSystem<PlatformServices>();
    // Without platform services, default-constructed facts are rated instead.
    _deviceQuality =
        DeviceRating::Of(services != nullptr ? services->GetDeviceFacts().Read() : HardwareFacts{}).rank;
    Apply(world);
}

void AutoQuality::IncreaseQuality(World& world) {
    // The check keeps the cast below within the enum's ranks; at the top rank nothing is applied
    // again.
    if (_deviceQuality < DeviceRank::HIGH_END) {
        _deviceQuality = static_cast<DeviceRank>(static_cast<int32_t>(_deviceQuality) + 1);
        Apply(world);
    }
}

void AutoQuality::DecreaseQuality(World& world) {
    if (_deviceQuality > DeviceRank::VERY_LOW_END) {
        _deviceQuality = static_cast<DeviceRank>(static_cast<int32_t>(_deviceQuality) - 1);
        Apply(world);
    }
}

void AutoQuality::AddAfterFirstSceneHook(World& world) {
    world.AddAfterFirstSceneHook([](World& w) { AssessQuality(w); });
}

void AutoQuality::SetApplier(Applier applier) {
    // An empty function restores the default, because calling an empty std::function throws.
    CurrentApplier() = applier ? std::move(applier) : Applier(ApplyDefault);
}

void AutoQuality::SetQualityLevel(World& world, int level, bool applyExpensiveChanges) {
    // A level of 7 is stored as 3 and -5 as 0. It is stored before the call, so an applier that
    // reads QualityLevel or ParticleDensity sees the new level.
    _qualityLevel = std::clamp(level, 0, 3);
    CurrentApplier()(world, _qualityLevel, applyExpensiveChanges);
}

// Only the static state goes back; what was already applied to a world stays as it is.
void AutoQuality::Reset() {
    _deviceQuality = DeviceRank::VERY_LOW_END;
    _qualityLevel = -1;
    CurrentApplier() = ApplyDefault;
}

void AutoQuality::Apply(World& world) {
    // The rank's number is used directly as the level, so the order and values of DeviceRank
    // matter here.
    const int level = static_cast<int32_t>(_deviceQuality);
    Logger::Info(fmt::format("AutoQuality: quality level -> {0}", level));
    SetQualityLevel(world, level, true);
}

} // namespace crowdrig
