#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/core/SingletonBehaviour.h"
#include "game/core/SystemEventType.h"
#include "game/crowd/SharedSkinnedMesheType.h"

#include <memory>
#include <vector>

namespace crowdrig {

class AnimationController;
class Material;
class Mesh;
class MeshRenderer;
class SkinnedMeshRenderer;

/// Animates a few running source characters and bakes their poses into plain meshes several
/// times a second, shared by every small crowd member: skinning is paid per source, not per
/// member, and members sharing a mesh and material draw in one instanced call.
class SharedSkinnedMeshes final : public SingletonBehaviour<SharedSkinnedMeshes>,
                                  public IEventSubscribable<GameEventType>,
                                  public IEventSubscribable<SystemEventType> {
public:
    /// Upper end of each source's random start delay, so the sources run out of step.
    static constexpr float ANIMATOR_START_DELAY_MAX = 0.5f;
    /// From `BeforeMainSceneReload` to standing the sources still and dropping the subscribers.
    static constexpr float RELOAD_CLEANUP_DELAY = 0.2f;

    /// What the service's object sets (before it is created).
    struct Editor {
        float sharePerSecond = 0;
        std::shared_ptr<Material> smallPlayerRunningMaterial;
        /// Source j's animator and skinned mesh, in the same order.
        std::vector<Handle<AnimationController>> smallPlayerRunningAnimators;
        std::vector<Handle<SkinnedMeshRenderer>> smallPlayerRunningSkinnedMeshes;
    };
    void SetEditorFields(Editor editor);

    /// Binds a subscriber to a random source. Our mesh renderer holds its mesh, so `meshFilter`
    /// and `meshRenderer` are usually the same component.
    void Subscribe(SharedSkinnedMesheType meshType, MeshRenderer* meshFilter, MeshRenderer* meshRenderer);
    /// Unbinds a subscriber from every list that holds it; unknown subscribers change nothing.
    void Dispose(SharedSkinnedMesheType meshType, MeshRenderer* meshFilter, MeshRenderer* meshRenderer);
    void DisposeAll();
    /// Enables each source animator after its own random delay.
    void PlayAllAnimators();
    void StopAllAnimators();
    /// The bake-and-share routine; the service starts it on `StageLoaded`.
    Routine ShareJob();
    void StopShareJob();

    bool IsSharing() const { return static_cast<bool>(_shareJob); }
    int SourceCount() const { return static_cast<int>(_bakedSmallPlayerRunningMeshes.size()); }
    /// Baked mesh j, shared by the subscribers of source j.
    const std::shared_ptr<Mesh>& BakedMesh(int source) const {
        return _bakedSmallPlayerRunningMeshes[source];
    }
    const std::vector<Handle<MeshRenderer>>& SubscriberFilters(int source) const {
        return _smallPlayerRunningMeshSubscriberFilters[source];
    }
    const std::vector<Handle<MeshRenderer>>& SubscriberRenderers(int source) const {
        return _smallPlayerRunningMeshSubscriberRenderers[source];
    }
    /// Ticks that baked (those with at least one subscriber).
    int BakeCount() const { return _bakeCount; }

    void OnCreate() override;
    void OnRemove() override;
    void OnTriggerEvent(GameEventType eventType) override;
    void OnTriggerEvent(SystemEventType eventType) override;

private:
    void ShareOnce();

    float _sharePerSecond = 0;
    std::shared_ptr<Material> _smallPlayerRunningMaterial;
    std::vector<Handle<AnimationController>> _smallPlayerRunningAnimators;
    std::vector<Handle<SkinnedMeshRenderer>> _smallPlayerRunningSkinnedMeshes;
    std::vector<std::shared_ptr<Mesh>> _bakedSmallPlayerRunningMeshes;
    std::vector<std::vector<Handle<MeshRenderer>>> _smallPlayerRunningMeshSubscriberFilters;
    std::vector<std::vector<Handle<MeshRenderer>>> _smallPlayerRunningMeshSubscriberRenderers;
    RoutineId _shareJob;
    /// The pending delayed starts of the sources, one per source.
    std::vector<RoutineId> _animatorStarts;
    int _bakeCount = 0;
};

} // namespace crowdrig
