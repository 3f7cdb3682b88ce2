#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/core/ContextValue.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/settings/BiomeInfo.h"

namespace crowdrig {

struct BiomeSetting;

/// Gives each level its look: fog colour, sky and one active environment set. The default biome
/// when the scene loads; the level's own once the stage has loaded.
class BiomeGenerator final : public Component, public IEventSubscribable<GameEventType> {
public:
    /// The biome applied last.
    static inline ContextValue<BiomeInfo> CurrentBiome;

    /// Child i of this node is the environment set of the biome whose value is i.
    void SetEnvironments(SceneObject* environments) { _environments = environments; }

    const BiomeInfo& GetBiomeInfo(Biome biome) const;
    /// Any entry of the biome list, each equally likely.
    const BiomeInfo& GetRandomBiomeInfo();
    /// The level-based lookup: the biome changes every BiomeChangeInterval levels along BiomeOrder.
    const BiomeInfo& GetBiomeInfo(int clearCount) const;

    void SetCurrentBiomeFog(const BiomeInfo& info);
    void SetCurrentBiomeSky(const BiomeInfo& info, float duration);
    void SetCurrentBiomeEnvironment(const BiomeInfo& info);

    void OnCreate() override;
    void OnRemove() override;
    void OnTriggerEvent(GameEventType eventType) override;

private:
    void Apply(const BiomeInfo& info);
    static const BiomeSetting& Settings();

    Handle<SceneObject> _environments;
};

} // namespace crowdrig
