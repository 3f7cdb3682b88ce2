#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/BoundingSphere.h"
#include "engine/render/SkinReach.h"

#include <memory>
#include <vector>

namespace crowdrig {

class Mesh;
class Material;

/// Draws a mesh with a material at its object's transform. Renderers that share a mesh and a
/// material are drawn together in one instanced call.
class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : _mesh(std::move(mesh)), _sharedMaterial(std::move(material)) {}

    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

    /// The material as assigned, possibly shared with other renderers.
    const std::shared_ptr<Material>& SharedMaterial() const { return _sharedMaterial; }
    /// Assigning a shared material drops this renderer's private copy.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy, made from the shared material on first use; changes to it touch
    /// no other renderer (and take this renderer out of the shared batch).
    Material& GetMaterial();
    bool HasMaterialInstance() const { return _ownsMaterial; }

    /// Multiplies the material colour per renderer without breaking the batch.
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }

    /// The pose a skinned mesh is drawn in: one matrix per bone, from the bind pose to the
    /// renderer's object space. Written by whoever animates the mesh; read when a frame is drawn.
    std::vector<Mat4>& SkinMatrices() { return _skinMatrices; }
    const std::vector<Mat4>& SkinMatrices() const { return _skinMatrices; }
    /// Where the mesh, its sphere `local`, may reach in the object's space posed by the skin
    /// matrices (not empty); kept while they and the sphere stay the same.
    const BoundingSphere& PosedSphere(const BoundingSphere& local) const {
        return _posedReach.Of(local, _skinMatrices);
    }

    /// Drawn only when visible, enabled and the object is active.
    bool IsVisible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }

private:
    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _sharedMaterial;
    bool _ownsMaterial = false;
    Color _tint = COLOR_WHITE;
    bool _visible = true;
    std::vector<Mat4> _skinMatrices;
    mutable SkinReach _posedReach;
};

} // namespace crowdrig
