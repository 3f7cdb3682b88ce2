#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace crowdrig {

class MeshRenderer;

/// A one-off flash of a plank: grows a little and fades out, then switches itself off.
class PlankPlaceEffect final : public Component {
public:
    void SetMesh(Handle<MeshRenderer> mesh) { _mesh = mesh; }
    void OnStart() override;

private:
    Handle<MeshRenderer> _mesh;
};

} // namespace crowdrig
