#pragma once
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace crowdrig {

/// One state machine of a graph; later layers override earlier ones on the bones of their mask.
struct AnimatorLayer {
    std::string name;
    std::vector<std::string> boneMask; // empty: every bone
    float weight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
};

/// The shared definition behind many controllers: parameters, clips, layers of states and
/// transitions. Content builds it once; controllers only read it.
class AnimatorGraph final {
public:
    AnimId AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    int AddClip(std::shared_ptr<const AnimationClip> clip);
    /// Returns the new layer's index; layer 0 exists from the start.
    int AddLayer(std::string name, std::vector<std::string> boneMask, float weight = 1);
    /// Returns the state's index in its layer. The first state of a layer is its default.
    int AddState(int layer, std::string name, int clip, float speed = 1);
    AnimatorState& State(int layer, int state) { return _layers[layer].states[state]; }
    AnimatorTransition& AddTransition(int layer, int from, int to, std::vector<AnimatorCondition> conditions,
                                      float fadeSeconds = 0.1f, float exitTime = -1);
    void SetDefaultState(int layer, int state) { _layers[layer].defaultState = state; }

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<std::shared_ptr<const AnimationClip>>& Clips() const { return _clips; }
    const std::vector<AnimatorLayer>& Layers() const { return _layers; }
    /// Index of the parameter, or -1.
    int FindParameter(AnimId id) const;
    /// Index of the state in the layer, or -1.
    int FindState(int layer, AnimId id) const;

private:
    std::vector<AnimatorParameter> _parameters;
    std::vector<std::shared_ptr<const AnimationClip>> _clips;
    std::vector<AnimatorLayer> _layers{AnimatorLayer{"Base", {}, 1, 0, {}, {}}};
};

} // namespace crowdrig
