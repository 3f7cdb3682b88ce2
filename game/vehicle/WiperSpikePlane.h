#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace crowdrig {

class SceneObject;

/// Swings a model about its local z between two angles for ever, with a small recoil at each end.
class WiperSpikePlane final : public Component {
public:
    struct Editor {
        float modelAngleZFrom = 0;
        float modelAngleZTo = 0;
        float animTime = 0.3f;
        float recoilAnimTime = 0.1f;
        float animInterval = 0.5f;
        Handle<SceneObject> model;
    };
    void SetEditorFields(const Editor& editor);
    void OnStart() override;

private:
    float _modelAngleZFrom = 0;
    float _modelAngleZTo = 0;
    float _animTime = 0.3f;
    float _recoilAnimTime = 0.1f;
    float _animInterval = 0.5f;
    Handle<SceneObject> _model;
};

} // namespace crowdrig
