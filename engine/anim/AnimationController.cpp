/*
 * Plays an animator graph on a skeleton: parameters steer layered states, states advance clips,
 * and the sampled clips are blended into one pose. Setup must come first, since it builds the
 * value, clip and layer arrays that share their indices with the graph. Then, once per frame,
 * Evaluate lets each layer that has states take a transition, moves its clock and fires the clip
 * events it passed, and finally builds and applies the pose. Play and CrossFade enter states
 * through the same path as transitions do. A version counter on the parameter values lets layers
 * skip transition checks while nothing has changed.
 */
#include "engine/anim/AnimationController.h"

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace crowdrig {

void AnimationController::Setup(std::shared_ptr<const AnimatorGraph> graph, Skeleton& skeleton) {
    _graph = std::move(graph);
    _skeleton = Handle<Skeleton>(skeleton);
    SkinnedMeshRenderer* skin = skeleton.Owner().GetComponent<SkinnedMeshRenderer>();
    _skin = skin != nullptr ? Handle<SkinnedMeshRenderer>(*skin) : Handle<SkinnedMeshRenderer>();

    // Values restart at the graph's defaults, in the graph's parameter order, so an index from
    // ParameterIndex fits both arrays.
    _values.clear();
    for (const AnimatorParameter& p : _graph->Parameters()) {
        _values.push_back(p.defaultValue);
    }
    _clips.clear();
    for (const auto& clip : _graph->Clips()) {
        ClipBinding binding;
        // One entry per track, including those whose bone wasn't found: Sample indexes bones and
        // nextKeys by track number, so skipping one would shift the rest.
        for (const BoneTrack& track : clip->Tracks()) {
            binding.bones.push_back(skeleton.FindBone(track.bone));
        }
        binding.nextKeys.assign(binding.bones.size(), 0);
        _clips.push_back(std::move(binding));
    }
    // All three poses get the skeleton's size here, because BuildPose copies into them without
    // resizing.
    const size_t boneCount = skeleton.BoneCount();
    _pose = skeleton.BindPose();
    _pose.Resize(boneCount);
    _scratchA = _pose;
    _scratchB = _pose;

    _layers.clear();
    for (const AnimatorLayer& layer : _graph->Layers()) {
        LayerRuntime runtime;
        // An empty mask in the graph means the layer drives the whole skeleton; otherwise bones
        // start excluded and the named ones are switched on. Names the skeleton lacks are ignored.
        runtime.mask.assign(boneCount, layer.boneMask.empty() ? 1 : 0);
        for (const std::string& bone : layer.boneMask) {
            if (const int index = skeleton.FindBone(bone); index >= 0) {
                runtime.mask[index] = 1;
            }
        }
        runtime.drivesAll = std::find(runtime.mask.begin(), runtime.mask.end(), 0) == runtime.mask.end();
        _layers.push_back(std::move(runtime));
    }
    // Default states are entered only after all layers exist, because EnterState runs state
    // behaviours that receive this controller and may query or change any layer.
    for (size_t i = 0; i < _layers.size(); ++i) {
        if (!_graph->Layers()[i].states.empty()) {
            EnterState(static_cast<int>(i), _graph->Layers()[i].defaultState, 0, 0);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Parameters

int AnimationController::ParameterIndex(AnimId id) const {
    return _graph ? _graph->FindParameter(id) : -1;
}

// Logs an id only the first time it is missed, so a call repeated every frame doesn't flood the
// log. Parameters and states share the list. Long owner names are cut to fit the buffer.
void AnimationController::ReportUnknown(AnimId id, const char* what) const {
    if (std::find(_reported.begin(), _reported.end(), id.value) != _reported.end()) {
        return;
    }
    const_cast<AnimationController*>(this)->_reported.push_back(id.value);
    char line[160];
    std::snprintf(line, sizeof line, "AnimationController on '%s': no %s with id %08x",
                  Owner().Name().c_str(), what, id.value);
    GetWorld().GetLog().Error(line);
}

// The version moves only on a real change. Code that sets the same value every frame therefore
// leaves settled layers settled, and UpdateTransitions keeps returning early for them.
void AnimationController::SetValue(int index, float value) {
    if (_values[index] != value) {
        _values[index] = value;
        ++_valuesVersion;
    }
}

void AnimationController::SetBool(AnimId id, bool value) {
    if (const int i = ParameterIndex(id); i >= 0) {
        SetValue(i, value ? 1.0f : 0.0f);
    } else {
        ReportUnknown(id, "parameter");
    }
}

void AnimationController::SetInteger(AnimId id, int value) {
    if (const int i = ParameterIndex(id); i >= 0) {
        SetValue(i, static_cast<float>(value));
    } else {
        ReportUnknown(id, "parameter");
    }
}

void AnimationController::SetFloat(AnimId id, float value) {
    if (const int i = ParameterIndex(id); i >= 0) {
        SetValue(i, value);
    } else {
        ReportUnknown(id, "parameter");
    }
}

// A trigger is a value held at 1 until a transition that tests it fires or ResetTrigger clears it.
// Setting it twice before then counts once.
void AnimationController::SetTrigger(AnimId id) {
    SetBool(id, true);
}
void AnimationController::ResetTrigger(AnimId id) {
    SetBool(id, false);
}

bool AnimationController::GetBool(AnimId id) const {
    const int i = ParameterIndex(id);
    return i >= 0 && _values[i] != 0;
}

// Values are stored as floats, so the integer is rounded rather than truncated: 2.9999 reads as 3.
// An unknown id reads as 0 without a report.
int AnimationController::GetInteger(AnimId id) const {
    const int i = ParameterIndex(id);
    return i >= 0 ? static_cast<int>(std::lround(_values[i])) : 0;
}

float AnimationController::GetFloat(AnimId id) const {
    const int i = ParameterIndex(id);
    return i >= 0 ? _values[i] : 0;
}

bool AnimationController::HasParameter(AnimId id) const {
    return ParameterIndex(id) >= 0;
}

// ---------------------------------------------------------------------------------------------
// States

void AnimationController::Play(AnimId state, int layer, float normalizedTime) {
    if (!_graph || layer < 0 || layer >= static_cast<int>(_layers.size())) {
        return;
    }
    const int index = _graph->FindState(layer, state);
    if (index < 0) {
        ReportUnknown(state, "state");
        return;
    }
    // A negative time means "make sure this state is playing": it leaves a state that is already
    // current untouched. Zero or more restarts it at that point.
    if (normalizedTime < 0 && _layers[layer].state == index) {
        return;
    }
    const AnimatorState& s = _graph->Layers()[layer].states[index];
    // Converts the normalized start into seconds: 0.5 in a 2 s clip starts at 1 s. A state without
    // a clip counts as 1 s long, as in NormalizedTime.
    const float length = s.clip >= 0 ? _graph->Clips()[s.clip]->Length() : 1.0f;
    EnterState(layer, index, 0, std::max(normalizedTime, 0.0f) * length);
}

void AnimationController::CrossFade(AnimId state, float seconds, int layer) {
    if (!_graph || layer < 0 || layer >= static_cast<int>(_layers.size())) {
        return;
    }
    const int index = _graph->FindState(layer, state);
    if (index < 0) {
        ReportUnknown(state, "state");
        return;
    }
    // There is no check for the current state: fading to it restarts it and blends from its old
    // time. With zero or negative seconds the change is a cut.
    EnterState(layer, index, seconds, 0);
}

bool AnimationController::IsInState(AnimId state, int layer) const {
    if (!_graph || layer < 0 || layer >= static_cast<int>(_layers.size())) {
        return false;
    }
    return _graph->FindState(layer, state) == _layers[layer].state;
}

// A name holds one action, so binding it again replaces the earlier one. Binding an empty function
// silences the event, as FireEvents skips empty actions.
void AnimationController::BindEvent(std::string_view name, std::function<void()> action) {
    const AnimId id = AnimHash(name);
    for (EventBinding& binding : _events) {
        if (binding.name == id) {
            binding.action = std::move(action);
            return;
        }
    }
    _events.push_back({id, std::move(action)});
}

// Makes a state current on a layer. With a fade, the outgoing state moves to the previous slot and
// keeps its time. There is only one such slot, so a change during a fade drops the older source
// and blends from the state that was fading in.
void AnimationController::EnterState(int layerIndex, int state, float fadeSeconds, float startTime) {
    LayerRuntime& layer = _layers[layerIndex];
    if (fadeSeconds > 0) {
        layer.previous = layer.state;
        layer.previousTime = layer.time;
        layer.fade = 0;
        layer.fadeDuration = fadeSeconds;
    } else {
        layer.previous = -1;
        layer.fadeDuration = 0;
    }
    layer.state = state;
    layer.time = startTime;
    // Makes the first Advance include the start time itself, so an event at time 0 fires on entry.
    layer.entered = true;
    // The new state has its own transitions, so a result settled for the old state no longer
    // holds.
    layer.settledAt = UNSETTLED;
    // Behaviours run last, so they see the layer already in its new state.
    for (const auto& behaviour : _graph->Layers()[layerIndex].states[state].behaviours) {
        behaviour->OnStateEnter(*this, layerIndex);
    }
}

// ---------------------------------------------------------------------------------------------
// The per-frame step

void AnimationController::OnFrame() {
    Evaluate(GetWorld().GetTime().deltaTime);
}

void AnimationController::Evaluate(float deltaTime) {
    if (!_graph || !_skeleton) {
        return;
    }
    for (size_t i = 0; i < _layers.size(); ++i) {
        if (_graph->Layers()[i].states.empty()) {
            continue;
        }
        // Transitions come before the clock, so exit times are judged on the time reached last
        // frame, and a state entered here already advances by this frame's step.
        UpdateTransitions(static_cast<int>(i));
        Advance(static_cast<int>(i), deltaTime);
    }
    // Time and events run every frame; the pose is built only when the mesh will show it.
    if (const SkinnedMeshRenderer* skin = _skin.Get();
        _posesOnlyWhenDrawn && skin != nullptr && !skin->TakesPoseThisFrame()) {
        return;
    }
    // The pose is rebuilt from the bind pose and the layer clocks, not from the last pose, so
    // frames skipped above leave nothing to catch up on.
    BuildPose();
    _skeleton->ApplyPose(_pose);
}

// Time in the state, measured in clip lengths and not wrapped: 5 s in a 2 s loop gives 2.5. An
// exit time of 0.9 thus stays reached after the first pass.
float AnimationController::NormalizedTime(int layerIndex) const {
    const LayerRuntime& layer = _layers[layerIndex];
    const AnimatorState& state = _graph->Layers()[layerIndex].states[layer.state];
    const float length = state.clip >= 0 ? _graph->Clips()[state.clip]->Length() : 1.0f;
    return layer.time / length;
}

// All conditions must hold. An empty list passes, which leaves the exit time, if any, to decide; a
// parameter the graph lacks blocks the transition without a report.
bool AnimationController::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions) {
        const int i = ParameterIndex(c.parameter);
        if (i < 0) {
            return false;
        }
        const float v = _values[i];
        bool holds = false;
        switch (c.mode) {
        case ConditionMode::IsTrue:
            holds = v != 0;
            break;
        case ConditionMode::IsFalse:
            holds = v == 0;
            break;
        case ConditionMode::Equals:
            // Both sides are rounded to whole numbers, so a value of 1.6 equals a threshold of 2.
            holds = std::lround(v) == std::lround(c.threshold);
            break;
        case ConditionMode::NotEqual:
            holds = std::lround(v) != std::lround(c.threshold);
            break;
        case ConditionMode::Greater:
            holds = v > c.threshold;
            break;
        case ConditionMode::Less:
            holds = v < c.threshold;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Resets the triggers the fired transition tested. Layers update in order, so a later layer no
// longer sees a trigger that an earlier one consumed in the same frame.
void AnimationController::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& c : transition.conditions) {
        const int i = ParameterIndex(c.parameter);
        if (i >= 0 && _graph->Parameters()[i].type == AnimatorParameterType::Trigger) {
            SetValue(i, 0);
        }
    }
}

// Takes at most one transition per call: the first in order whose conditions hold and whose exit
// time is reached. If none fires and none is merely waiting for its exit time, the layer is marked
// settled for the current values version.
void AnimationController::UpdateTransitions(int layerIndex) {
    const AnimatorLayer& def = _graph->Layers()[layerIndex];
    LayerRuntime& layer = _layers[layerIndex];
    if (layer.settledAt == _valuesVersion) {
        return; // nothing a transition reads has changed, and time alone opens none
    }
    bool settled = true;
    // Any-state transitions first, then those of the current state, each in declaration order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : def.transitions) {
            const bool fromAny = t.from == AnimatorTransition::ANY_STATE;
            if ((pass == 0) != fromAny || (!fromAny && t.from != layer.state)) {
                continue;
            }
            if (fromAny && t.to == layer.state && !t.canTransitionToSelf) {
                continue;
            }
            if (!ConditionsHold(t)) {
                continue;
            }
            // A negative exit time means there is none. This test follows the conditions, so only
            // a transition that time alone still holds back keeps the layer unsettled.
            if (t.exitTime >= 0 && NormalizedTime(layerIndex) < t.exitTime) {
                settled = false; // it fires once the state has played long enough
                continue;
            }
            ConsumeTriggers(t);
            EnterState(layerIndex, t.to, t.fadeSeconds, 0);
            return;
        }
    }
    if (settled) {
        layer.settledAt = _valuesVersion;
    }
}

void AnimationController::Advance(int layerIndex, float deltaTime) {
    LayerRuntime& layer = _layers[layerIndex];
    const AnimatorLayer& def = _graph->Layers()[layerIndex];
    const AnimatorState& state = def.states[layer.state];
    const float from = layer.time;
    layer.time += deltaTime * state.speed;
    const bool inclusive = layer.entered;
    layer.entered = false;
    if (layer.fadeDuration > 0) {
        // The outgoing state keeps playing at its own speed during the fade, so its motion doesn't
        // freeze while it blends out.
        layer.previousTime += deltaTime * def.states[layer.previous].speed;
        layer.fade += deltaTime;
        // Clearing the duration lets BuildPose sample one state again instead of two.
        if (layer.fade >= layer.fadeDuration) {
            layer.fadeDuration = 0;
            layer.previous = -1;
        }
    }
    // Only the current state fires events; one that is fading out stays silent.
    if (state.clip >= 0 && !_events.empty()) {
        // Events may change states; they read the new state on the next advance.
        FireEvents(*_graph->Clips()[state.clip], from, layer.time, inclusive);
    }
}

// Fires the bound events between two unwrapped state times. The end counts and the start doesn't,
// except on the first step after entry, so an event on the border of two frames fires once.
void AnimationController::FireEvents(const AnimationClip& clip, float from, float to, bool inclusiveStart) {
    const float length = clip.Length();
    for (const ClipEvent& e : clip.Events()) {
        const auto binding = std::find_if(_events.begin(), _events.end(),
                                          [&e](const EventBinding& b) { return b.name == e.id; });
        if (binding == _events.end() || !binding->action) {
            continue;
        }
        if (!clip.IsLooping()) {
            const bool after = inclusiveStart ? e.time >= from : e.time > from;
            if (after && e.time <= to) {
                binding->action();
            }
            continue;
        }
        // Each cycle k holds one occurrence at e.time + k * length.
        const float k0 = (from - e.time) / length;
        // For a 1 s loop with an event at 0.25 and a step from 0.9 to 1.3, k0 is 0.65 and k starts
        // at 1: the event fires at 1.25, and the next at 2.25 is out of reach. A step over several
        // cycles fires once for each.
        auto k = static_cast<long>(inclusiveStart ? std::ceil(k0) : std::floor(k0) + 1);
        k = std::max(k, 0L); // an event at the very end belongs to the cycle it closes
        for (; e.time + static_cast<float>(k) * length <= to; ++k) {
            binding->action();
        }
    }
}

void AnimationController::SampleState(int layerIndex, int state, float time, Pose& pose) {
    const AnimatorState& s = _graph->Layers()[layerIndex].states[state];
    // Without a clip the pose keeps what the caller put in it, so the layers below show through.
    if (s.clip < 0) {
        return;
    }
    const AnimationClip& clip = *_graph->Clips()[s.clip];
    // Key positions are kept per clip, not per layer. States sharing a clip at different times
    // share them too, which costs at most a new key scan.
    ClipBinding& binding = _clips[s.clip];
    clip.Sample(clip.LocalTime(time), binding.bones, binding.nextKeys, pose);
}

void AnimationController::BuildPose() {
    const Skeleton& skeleton = *_skeleton;
    const Pose& bind = skeleton.BindPose();
    std::copy(bind.positions.begin(), bind.positions.end(), _pose.positions.begin());
    std::copy(bind.rotations.begin(), bind.rotations.end(), _pose.rotations.begin());
    const size_t bones = _pose.Size();

    for (size_t li = 0; li < _layers.size(); ++li) {
        const LayerRuntime& layer = _layers[li];
        const AnimatorLayer& def = _graph->Layers()[li];
        if (def.states.empty() || def.weight <= 0) {
            continue;
        }
        const float weight = std::min(def.weight, 1.0f);
        // Sampling straight into the pose is right only if no bone is masked out, no weight is
        // blended and no fade needs a second pose.
        if (weight == 1.0f && layer.drivesAll && layer.fadeDuration <= 0) {
            // Replaces every bone it has a track for, unblended: sampled in place.
            SampleState(static_cast<int>(li), layer.state, layer.time, _pose);
            continue;
        }
        // The scratch pose starts as the result of the layers below, so bones the clip has no
        // track for blend with themselves and stay put.
        std::copy(_pose.positions.begin(), _pose.positions.end(), _scratchA.positions.begin());
        std::copy(_pose.rotations.begin(), _pose.rotations.end(), _scratchA.rotations.begin());
        SampleState(static_cast<int>(li), layer.state, layer.time, _scratchA);
        if (layer.fadeDuration > 0 && layer.previous >= 0) {
            std::copy(_pose.positions.begin(), _pose.positions.end(), _scratchB.positions.begin());
            std::copy(_pose.rotations.begin(), _pose.rotations.end(), _scratchB.rotations.begin());
            SampleState(static_cast<int>(li), layer.previous, layer.previousTime, _scratchB);
            // The share of the incoming state: 0.05 s into a 0.2 s fade gives 0.25, leaving 0.75
            // to the outgoing one. The fade is resolved before mask and weight apply.
            const float w = std::clamp(layer.fade / layer.fadeDuration, 0.0f, 1.0f);
            for (size_t b = 0; b < bones; ++b) {
                _scratchA.positions[b] = glm::mix(_scratchB.positions[b], _scratchA.positions[b], w);
                _scratchA.rotations[b] = glm::slerp(_scratchB.rotations[b], _scratchA.rotations[b], w);
            }
        }
        for (size_t b = 0; b < bones; ++b) {
            if (layer.mask[b] == 0) {
                continue;
            }
            if (weight == 1.0f) {
                // A full-weight layer replaces what is below it: no blend to pay for.
                _pose.positions[b] = _scratchA.positions[b];
                _pose.rotations[b] = _scratchA.rotations[b];
                continue;
            }
            _pose.positions[b] = glm::mix(_pose.positions[b], _scratchA.positions[b], weight);
            _pose.rotations[b] = glm::slerp(_pose.rotations[b], _scratchA.rotations[b], weight);
        }
    }
}

} // namespace crowdrig
