#include "game/battle/HitFlash.h"

#include "engine/render/MeshRenderer.h"

namespace crowdrig {

namespace {
// Frame steps add up in floats: six steps of 1/60 s make a flash of 0.1 s, not seven.
constexpr float SLACK = 1e-4f;
} // namespace

void HitFlash::Rest(MeshRenderer& renderer, std::shared_ptr<Material> material) {
    _resting = std::move(material);
    if (!IsFlashing()) {
        renderer.SetSharedMaterial(_resting);
    }
}

void HitFlash::Flash(MeshRenderer& renderer, const Time& time) {
    if (!_flash) {
        return;
    }
    if (!IsFlashing()) {
        _resting = renderer.SharedMaterial();
    }
    renderer.SetSharedMaterial(_flash);
    _remaining = SECONDS;
    _startFrame = time.frameCount;
}

void HitFlash::Advance(MeshRenderer* renderer, const Time& time) {
    if (!IsFlashing() || time.frameCount == _startFrame) {
        return;
    }
    _remaining -= time.deltaTime;
    if (_remaining <= SLACK) {
        _remaining = 0;
        if (renderer != nullptr) {
            renderer->SetSharedMaterial(_resting);
        }
    }
}

} // namespace crowdrig
