/*
 * Plays once from OnStart: the object swells over half a second while the alpha of the mesh colour
 * runs to zero, and the object is deactivated at the end. Without a mesh only the growth runs, and
 * the deactivation still follows.
 */
#include "game/vehicle/PlankPlaceEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenSystem.h"

namespace crowdrig {

void PlankPlaceEffect::OnStart() {
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    const Vec3 scale = GetTransform().LocalScale() * Vec3(1.2f, 1.1f, 1.2f);
    SequenceBuilder sequence = tweens.Sequence();
    sequence.Append(tweens.Scale(GetTransform(), scale, 0.5f));
    if (MeshRenderer* mesh = _mesh.Get()) {
        // The renderer's own copy, so the other planks keep their look.
        Handle<MeshRenderer> renderer(mesh);
        mesh->GetMaterial();
        sequence.Join(
            tweens
                .Alpha([renderer] { return renderer ? renderer->GetMaterial().GetColor() : COLOR_CLEAR; },
                       [renderer](Color c) {
                           if (renderer) {
                               renderer->GetMaterial().SetColor(c);
                           }
                       },
                       0, 0.5f)
                .SetEase(Ease::InQuad));
    }
    // The callbacks hold handles, not raw pointers, and test them, since the object may be gone by
    // the time they run.
    Handle<SceneObject> self(&Owner());
    sequence.SetTarget(Owner()).OnComplete([self] {
        if (self) {
            self->SetActive(false);
        }
    });
}

} // namespace crowdrig
