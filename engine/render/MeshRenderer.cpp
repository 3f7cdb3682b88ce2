/*
 * Moves a renderer between a shared material and its own clone; _ownsMaterial tells which one
 * _sharedMaterial holds, so GetMaterial clones once per assignment.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Material.h"

namespace crowdrig {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _sharedMaterial = std::move(material);
    _ownsMaterial = false;
}

Material& MeshRenderer::GetMaterial() {
    if (!_ownsMaterial) {
        _sharedMaterial =
            _sharedMaterial != nullptr ? _sharedMaterial->Clone() : std::make_shared<Material>();
        _ownsMaterial = true;
    }
    return *_sharedMaterial;
}

} // namespace crowdrig
