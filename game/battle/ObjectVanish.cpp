#include "game/battle/ObjectVanish.h"

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/MaterialExtensions.h"

#include <vector>

namespace crowdrig {

void ObjectVanish::Vanish(float duration, float delay, bool destroy) {
    StartRoutine(VanishRoutine(duration, delay, destroy));
}

Routine ObjectVanish::VanishRoutine(float duration, float delay, bool destroy) {
    co_await Seconds{delay};
    // A skinned mesh draws through the mesh renderer on its object, so the mesh renderers cover
    // both kinds; each one's own instance is faded, never a shared material.
    std::vector<Material*> materials;
    for (MeshRenderer* renderer : Owner().GetComponentsInChildren<MeshRenderer>(true)) {
        materials.push_back(&renderer->GetMaterial());
    }
    World& world = GetWorld();
    TweenSystem& tweens = TweenSystem::Of(world);
    Handle<SceneObject> owner = Owner();
    for (Material* material : materials) {
        MaterialExtensions::ChangeRenderMode(*material, MaterialExtensions::RenderMode::Fade);
        tweens
            .Alpha([material] { return material->GetColor(); },
                   [material](Color c) { material->SetColor(c); }, 0.0f, duration)
            .SetEase(Ease::Linear)
            .SetTarget(Owner())
            .OnComplete([owner, destroy] {
                SceneObject* object = owner.Get();
                if (destroy && object != nullptr && object->IsAlive()) {
                    object->GetWorld().Remove(*object);
                }
            });
    }
}

} // namespace crowdrig
