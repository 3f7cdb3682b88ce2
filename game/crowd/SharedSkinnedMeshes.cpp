/*
 * Lets many mesh renderers show the poses of a few animated sources. Loading a stage starts the
 * source animators and a repeating routine; each pass bakes source j into mesh j and hands that
 * mesh, with one common material, to the subscribers in list j. The index j ties together the
 * animator, skinned mesh, baked mesh, both subscriber lists and the pending start. OnCreate sizes
 * most of these from the animator count, so the editor fields must be set before it runs, and
 * subscribing has no effect until it has. A scene reload stops the sharing first and clears the
 * rest a little later.
 */
#include "game/crowd/SharedSkinnedMeshes.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/InGameEvents.h"

#include <algorithm>
#include <string>

namespace crowdrig {

void SharedSkinnedMeshes::SetEditorFields(Editor editor) {
    _sharePerSecond = editor.sharePerSecond;
    _smallPlayerRunningMaterial = std::move(editor.smallPlayerRunningMaterial);
    _smallPlayerRunningAnimators = std::move(editor.smallPlayerRunningAnimators);
    _smallPlayerRunningSkinnedMeshes = std::move(editor.smallPlayerRunningSkinnedMeshes);
}

void SharedSkinnedMeshes::OnCreate() {
    SingletonBehaviour<SharedSkinnedMeshes>::OnCreate();
    // A duplicate instance stops here: it gets no events, meshes or lists. OnRemove makes the same
    // check, so it does not unsubscribe what was never subscribed.
    if (IsDuplicate()) {
        return;
    }
    InGameEvents::Subscribe(this);
    const size_t count = _smallPlayerRunningAnimators.size();
    _bakedSmallPlayerRunningMeshes.clear();
    for (size_t j = 0; j < count; ++j) {
        auto mesh = std::make_shared<Mesh>("SmallPlayerRunning " + std::to_string(j));
        // Marked dynamic because ShareOnce bakes into this same mesh again and again.
        mesh->SetDynamic(true);
        _bakedSmallPlayerRunningMeshes.push_back(std::move(mesh));
    }
    // Both subscriber lists and the start ids get one slot per animator, so an index valid for one
    // is valid for the others.
    _smallPlayerRunningMeshSubscriberFilters.assign(count, {});
    _smallPlayerRunningMeshSubscriberRenderers.assign(count, {});
    _animatorStarts.assign(count, RoutineId{});
    // The sources stand still until PlayAllAnimators enables them after a stage has loaded.
    for (const Handle<AnimationController>& animator : _smallPlayerRunningAnimators) {
        if (AnimationController* a = animator.Get()) {
            a->SetEnabled(false);
        }
    }
}

void SharedSkinnedMeshes::OnRemove() {
    if (!IsDuplicate()) {
        InGameEvents::Dispose(this);
    }
    SingletonBehaviour<SharedSkinnedMeshes>::OnRemove();
}

void SharedSkinnedMeshes::OnTriggerEvent(GameEventType eventType) {
    if (eventType != GameEventType::StageLoaded) {
        return;
    }
    PlayAllAnimators();
    // A second StageLoaded while the job runs gives the animators new start delays but does not
    // start a second job, which would bake twice per period.
    if (!_shareJob) {
        _shareJob = StartRoutine(ShareJob());
    }
}

void SharedSkinnedMeshes::OnTriggerEvent(SystemEventType eventType) {
    if (eventType != SystemEventType::BeforeMainSceneReload) {
        return;
    }
    // Sharing ends at once, while the animators and subscriber lists are left alone until the
    // delay has passed.
    StopShareJob();
    ExecWithDelay(RELOAD_CLEANUP_DELAY, [this] {
        StopAllAnimators();
        DisposeAll();
    });
}

void SharedSkinnedMeshes::Subscribe(SharedSkinnedMesheType meshType, MeshRenderer* meshFilter,
                                    MeshRenderer* meshRenderer) {
    // The empty check also covers a call before OnCreate or a setup without sources, where there
    // is no index to draw.
    if (meshType != SharedSkinnedMesheType::SmallPlayerRunning ||
        _smallPlayerRunningMeshSubscriberFilters.empty()) {
        return;
    }
    const int count = static_cast<int>(_smallPlayerRunningMeshSubscriberFilters.size());
    const auto j = static_cast<size_t>(GetWorld().GetRandom().Range(0, count));
    // One draw serves both lists, so a subscriber's filter and renderer are added at the same
    // position under the same source.
    _smallPlayerRunningMeshSubscriberFilters[j].emplace_back(meshFilter);
    _smallPlayerRunningMeshSubscriberRenderers[j].emplace_back(meshRenderer);
}

void SharedSkinnedMeshes::Dispose(SharedSkinnedMesheType meshType, MeshRenderer* meshFilter,
                                  MeshRenderer* meshRenderer) {
    if (meshType != SharedSkinnedMesheType::SmallPlayerRunning) {
        return;
    }
    // Entries are matched by handle id, so no entry's target is looked up. A null item matches
    // nothing: entries whose subscriber is gone wait for DisposeAll.
    const auto removeOne = [](std::vector<Handle<MeshRenderer>>& list, MeshRenderer* item) {
        const Handle<MeshRenderer> key(item);
        const auto found = std::find_if(list.begin(), list.end(),
                                        [&key](const Handle<MeshRenderer>& h) { return h.Refers(key); });
        // Erases the first match in this list only, so a subscriber entered twice under one source
        // needs two calls to leave it.
        if (found != list.end()) {
            list.erase(found);
        }
    };
    // Subscribe does not report which source it drew, so the lists of all sources are searched.
    for (auto& list : _smallPlayerRunningMeshSubscriberFilters) {
        removeOne(list, meshFilter);
    }
    for (auto& list : _smallPlayerRunningMeshSubscriberRenderers) {
        removeOne(list, meshRenderer);
    }
}

void SharedSkinnedMeshes::DisposeAll() {
    for (auto& list : _smallPlayerRunningMeshSubscriberFilters) {
        list.clear();
    }
    for (auto& list : _smallPlayerRunningMeshSubscriberRenderers) {
        list.clear();
    }
}

void SharedSkinnedMeshes::PlayAllAnimators() {
    for (size_t j = 0; j < _smallPlayerRunningAnimators.size(); ++j) {
        // A start still pending from an earlier call is cancelled, leaving one per source.
        if (_animatorStarts[j]) {
            StopRoutine(_animatorStarts[j]);
        }
        const float delay = GetWorld().GetRandom().Range(0.0f, ANIMATOR_START_DELAY_MAX);
        Handle<AnimationController> animator = _smallPlayerRunningAnimators[j];
        // The handle is resolved when the delay ends, not now, so an animator removed in the
        // meantime is skipped.
        _animatorStarts[j] = ExecWithDelay(delay, [this, j, animator] {
            // The slot is emptied first, so a later stop or restart does not act on a start that
            // has already run.
            _animatorStarts[j] = {};
            if (AnimationController* a = animator.Get()) {
                a->SetEnabled(true);
            }
        });
    }
}

void SharedSkinnedMeshes::StopAllAnimators() {
    // A start still pending would set a source running again after the stop.
    for (RoutineId& start : _animatorStarts) {
        if (start) {
            StopRoutine(start);
            start = {};
        }
    }
    for (const Handle<AnimationController>& animator : _smallPlayerRunningAnimators) {
        if (AnimationController* a = animator.Get()) {
            a->SetEnabled(false);
        }
    }
}

Routine SharedSkinnedMeshes::ShareJob() {
    // Worked out once when the routine begins: 10 shares per second give a wait of 0.1 seconds. A
    // rate changed later takes effect when the job is next started.
    const float period = 1.0f / _sharePerSecond;
    for (;;) {
        ShareOnce();
        co_await Seconds{period};
    }
}

void SharedSkinnedMeshes::StopShareJob() {
    if (_shareJob) {
        StopRoutine(_shareJob);
        // Clearing the id makes IsSharing false and lets the next StageLoaded start a new job.
        _shareJob = {};
    }
}

void SharedSkinnedMeshes::ShareOnce() {
    const bool anySubscriber = std::any_of(_smallPlayerRunningMeshSubscriberFilters.begin(),
                                           _smallPlayerRunningMeshSubscriberFilters.end(),
                                           [](const auto& list) { return !list.empty(); });
    // Without subscribers the pass costs no skinning and is not counted in the bake count.
    if (!anySubscriber) {
        return;
    }
    ++_bakeCount;
    // The smaller size guards against fewer skinned meshes than animators; sources beyond it are
    // not shared.
    const size_t count =
        std::min(_bakedSmallPlayerRunningMeshes.size(), _smallPlayerRunningSkinnedMeshes.size());
    for (size_t j = 0; j < count; ++j) {
        const std::shared_ptr<Mesh>& baked = _bakedSmallPlayerRunningMeshes[j];
        // With nothing drawn a mesh needs its shape once (what is drawn, how many draws), not a pose.
        SkinnedMeshRenderer* source = _smallPlayerRunningSkinnedMeshes[j].Get();
        // A source that is gone is not baked, but its mesh, with the last pose it received, is
        // still handed out below.
        if (source != nullptr && (source->SkinsAreDrawn() || baked->indices.empty())) {
            source->BakeMesh(*baked);
        }
        const auto& filters = _smallPlayerRunningMeshSubscriberFilters[j];
        const auto& renderers = _smallPlayerRunningMeshSubscriberRenderers[j];
        for (size_t k = 0; k < filters.size(); ++k) {
            MeshRenderer* filter = filters[k].Get();
            // Entries whose target is gone are passed over, not erased, so the positions of the
            // others do not shift during the loop.
            if (filter == nullptr) {
                continue;
            }
            // Re-baked in place: a subscriber already showing this mesh needs no new assignment.
            if (filter->GetMesh() != baked) {
                filter->SetMesh(baked);
            }
            // Dispose removes from the two lists separately, so their lengths may differ and k is
            // checked before use.
            MeshRenderer* renderer = k < renderers.size() ? renderers[k].Get() : nullptr;
            if (renderer != nullptr && renderer->SharedMaterial() != _smallPlayerRunningMaterial) {
                renderer->SetSharedMaterial(_smallPlayerRunningMaterial);
            }
        }
    }
}

} // namespace crowdrig
