#include "game/core/SceneObjectExtensions.h"

#include "engine/core/SceneObject.h"

namespace crowdrig {

void SceneObjectExtensions::SetLayerRecursively(SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (SceneObject* child : object.Children()) {
        SetLayerRecursively(*child, layer);
    }
}

} // namespace crowdrig
