#pragma once
#include "engine/anim/AnimHash.h"
#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/Pose.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace crowdrig {

class Skeleton;
class SkinnedMeshRenderer;

/// Runs an animator graph on one skeleton: parameter values, the current state of each layer,
/// cross-fades, clip events and state-entry behaviours. It poses the skeleton in the frame
/// step, so skinned meshes pick the pose up in the late-frame step: only on the frames the
/// skinned mesh on the skeleton's object takes a pose, while states, time and clip events advance
/// every frame. Disabled, it leaves the pose alone.
class AnimationController final : public Component {
public:
    /// Binds the graph and skeleton; resolves clip tracks, masks and parameters once.
    void Setup(std::shared_ptr<const AnimatorGraph> graph, Skeleton& skeleton);
    const AnimatorGraph* Graph() const { return _graph.get(); }
    static constexpr AnimId StringToHash(std::string_view name) { return AnimHash(name); }

    // -- parameters (an unknown name or id logs one error line and changes nothing) -----------
    void SetBool(AnimId id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(AnimHash(name), value); }
    void SetInteger(AnimId id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(AnimHash(name), value); }
    void SetFloat(AnimId id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(AnimHash(name), value); }
    void SetTrigger(AnimId id);
    void SetTrigger(std::string_view name) { SetTrigger(AnimHash(name)); }
    void ResetTrigger(AnimId id);
    void ResetTrigger(std::string_view name) { ResetTrigger(AnimHash(name)); }
    bool GetBool(AnimId id) const;
    bool GetBool(std::string_view name) const { return GetBool(AnimHash(name)); }
    int GetInteger(AnimId id) const;
    int GetInteger(std::string_view name) const { return GetInteger(AnimHash(name)); }
    float GetFloat(AnimId id) const;
    float GetFloat(std::string_view name) const { return GetFloat(AnimHash(name)); }
    bool HasParameter(AnimId id) const;

    // -- states ---------------------------------------------------------------------------------
    /// Jumps to the state at once. A negative `normalizedTime` restarts the state only when it is
    /// not already playing; otherwise it starts from that point of its clip.
    void Play(AnimId state, int layer = 0, float normalizedTime = -1);
    void Play(std::string_view state, int layer = 0, float normalizedTime = -1) {
        Play(AnimHash(state), layer, normalizedTime);
    }
    /// Fades into the state over `seconds`.
    void CrossFade(AnimId state, float seconds, int layer = 0);
    bool IsInState(AnimId state, int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const { return IsInState(AnimHash(state), layer); }
    /// Seconds since the layer's current state was entered, times its speed.
    float StateTime(int layer = 0) const { return _layers[layer].time; }
    bool IsInTransition(int layer = 0) const { return _layers[layer].fadeDuration > 0; }

    // -- clip events ----------------------------------------------------------------------------
    /// Calls `action` each time a playing clip passes an event of that name. One binding per name.
    void BindEvent(std::string_view name, std::function<void()> action);

    /// Advances states and poses the skeleton (when its mesh takes a pose this frame); the frame
    /// hook calls it with the frame time.
    void Evaluate(float deltaTime);

    /// On by default. Off for a skeleton whose pose is read without being drawn (a source that
    /// is baked into meshes other renderers show).
    void SetPosesOnlyWhenDrawn(bool only) { _posesOnlyWhenDrawn = only; }

    void OnFrame() override;

private:
    struct LayerRuntime {
        int state = 0;
        float time = 0;
        int previous = -1;
        float previousTime = 0;
        float fade = 0;
        float fadeDuration = 0;    // 0: not fading
        bool entered = false;      // the state was entered since its last advance
        std::vector<uint8_t> mask; // per bone: 1 when this layer drives it
        bool drivesAll = true;     // the mask holds every bone
        /// The parameter values' version at which no transition out of the current state could
        /// fire whatever the time; until a value or the state changes none is checked again.
        uint64_t settledAt = UNSETTLED;
    };
    static constexpr uint64_t UNSETTLED = UINT64_MAX;
    struct EventBinding {
        AnimId name;
        std::function<void()> action;
    };

    int ParameterIndex(AnimId id) const;
    void SetValue(int index, float value);
    void ReportUnknown(AnimId id, const char* what) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    void UpdateTransitions(int layerIndex);
    void EnterState(int layerIndex, int state, float fadeSeconds, float startTime);
    void Advance(int layerIndex, float deltaTime);
    void FireEvents(const AnimationClip& clip, float from, float to, bool inclusiveStart);
    void SampleState(int layerIndex, int state, float time, Pose& pose);
    float NormalizedTime(int layerIndex) const;
    void BuildPose();

    std::shared_ptr<const AnimatorGraph> _graph;
    Handle<Skeleton> _skeleton;
    Handle<SkinnedMeshRenderer> _skin; // none: pose every frame
    bool _posesOnlyWhenDrawn = true;
    std::vector<float> _values;  // one per graph parameter
    uint64_t _valuesVersion = 0; // bumped whenever a value changes
    std::vector<LayerRuntime> _layers;
    struct ClipBinding {
        std::vector<int> bones;         // pose index of each track
        std::vector<uint32_t> nextKeys; // where each track's key search starts next time
    };
    std::vector<ClipBinding> _clips; // one per graph clip
    std::vector<EventBinding> _events;
    std::vector<uint32_t> _reported; // unknown ids already logged
    Pose _pose;
    Pose _scratchA;
    Pose _scratchB;
};

} // namespace crowdrig
