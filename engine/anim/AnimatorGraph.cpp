/*
 * Builds an animator graph's tables and looks entries up by name hash. Each add method appends to
 * a vector and nothing here removes entries, so the positions returned for clips, layers and
 * states remain valid as the references used by later calls. A layer must therefore exist before
 * its states and transitions are added. The two find methods scan linearly and answer -1 when
 * nothing matches, which the asserts use to catch duplicates in debug builds.
 */
#include "engine/anim/AnimatorGraph.h"

#include <cassert>

namespace crowdrig {

AnimId AnimatorGraph::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    // Hashed before the push, because the name is moved from there.
    const AnimId id = AnimHash(name);
    assert(FindParameter(id) < 0 && "parameter declared twice, or two names share a hash");
    _parameters.push_back({std::move(name), id, type, defaultValue});
    return id;
}

int AnimatorGraph::AddClip(std::shared_ptr<const AnimationClip> clip) {
    _clips.push_back(std::move(clip));
    return static_cast<int>(_clips.size()) - 1;
}

int AnimatorGraph::AddLayer(std::string name, std::vector<std::string> boneMask, float weight) {
    _layers.push_back({std::move(name), std::move(boneMask), weight, 0, {}, {}});
    return static_cast<int>(_layers.size()) - 1;
}

int AnimatorGraph::AddState(int layer, std::string name, int clip, float speed) {
    auto& states = _layers[layer].states;
    const AnimId id = AnimHash(name);
    assert(FindState(layer, id) < 0 && "state declared twice in one layer");
    states.push_back({std::move(name), id, clip, speed, {}});
    return static_cast<int>(states.size()) - 1;
}

AnimatorTransition& AnimatorGraph::AddTransition(int layer, int from, int to,
                                                 std::vector<AnimatorCondition> conditions, float fadeSeconds,
                                                 float exitTime) {
    // The reference returned below lets the caller adjust the new transition, for example to set
    // canTransitionToSelf, but the next transition added to this layer may reallocate the vector
    // and leave it dangling.
    auto& transitions = _layers[layer].transitions;
    transitions.push_back({from, to, std::move(conditions), fadeSeconds, exitTime, false});
    return transitions.back();
}

int AnimatorGraph::FindParameter(AnimId id) const {
    for (size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorGraph::FindState(int layer, AnimId id) const {
    const auto& states = _layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace crowdrig
