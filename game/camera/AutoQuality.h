#pragma once
#include "engine/render/PictureQuality.h"
#include "game/camera/DeviceRank.h"

#include <functional>

namespace crowdrig {

class World;

/// Rates the device once at start and sets the quality level from the rating.
///
/// Quality levels, as the default applier sets them:
///   0 very low: no distance fog, a quarter of the particles, no multisampling, the scene drawn
///               at 3/4 of the screen's size;
///   1 low:      fog, half the particles, no multisampling;
///   2 mid:      fog, every particle, 4x multisampling;
///   3 high:     fog, every particle, 4x multisampling.
/// A software GL driver gets no multisampling and the scene at half size at every level.
/// The particle share is read by effects through ParticleDensity() when they are built.
class AutoQuality final {
public:
    AutoQuality() = delete;

    /// What a quality level sets in the world; `applyExpensiveChanges` also rebuilds what is
    /// costly to change (render targets).
    using Applier = std::function<void(World& world, int level, bool applyExpensiveChanges)>;

    /// The scene drawn at this share of the screen's size on the weakest GPUs.
    static constexpr float VERY_LOW_SCENE_SCALE = 0.75f;
    /// And on software GL, where each pixel costs processor time and the stretch is a full-screen
    /// pass of its own: measured there, 3/4 gained nothing over the full size and 1/2 a third.
    static constexpr float SOFTWARE_SCENE_SCALE = 0.5f;

    static DeviceRank DeviceQuality() { return _deviceQuality; }
    /// How finely the default applier draws at `level`, on a software driver or a GPU.
    static PictureQuality PictureAt(int level, bool software);
    /// The level last applied, -1 before the first.
    static int QualityLevel() { return _qualityLevel; }
    /// The share of authored particles effects emit at the current level (1 before any).
    static float ParticleDensity();

    /// DeviceQuality = the running device's rank, then applied as the quality level.
    static void AssessQuality(World& world);
    /// One step up (below HIGH_END) or down (above VERY_LOW_END), applied.
    static void IncreaseQuality(World& world);
    static void DecreaseQuality(World& world);
    /// Runs AssessQuality right after the first scene has loaded.
    static void AddAfterFirstSceneHook(World& world);

    /// Replaces what a level sets (tests, or an engine with its own quality settings).
    static void SetApplier(Applier applier);
    /// Sets `level` in the world through the applier.
    static void SetQualityLevel(World& world, int level, bool applyExpensiveChanges);
    /// Back to the state before any assessment (tests).
    static void Reset();

private:
    static void Apply(World& world);

    static inline DeviceRank _deviceQuality = DeviceRank::VERY_LOW_END;
    static inline int _qualityLevel = -1;
};

} // namespace crowdrig
