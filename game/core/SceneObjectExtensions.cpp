/*
 * Applies one setting to a whole object tree, or builds a second object from the template of a
 * first. Both recursive setters treat the given object before its children and call themselves for
 * each child, so the call stack grows as deep as the tree. Clone works through the object's world
 * and carries over only the local transform.
 */
#include "game/core/SceneObjectExtensions.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Logger.h"

namespace crowdrig {

void SceneObjectExtensions::SetLayerRecursively(SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (SceneObject* child : object.Children()) {
        SetLayerRecursively(*child, layer);
    }
}

void SceneObjectExtensions::SetTriggerCollidersRecursively(SceneObject& object, bool isTrigger) {
    if (auto* box = object.GetComponent<BoxCollider>()) {
        box->SetTrigger(isTrigger);
    }
    if (auto* capsule = object.GetComponent<CapsuleCollider>()) {
        capsule->SetTrigger(isTrigger);
    }
    if (auto* sphere = object.GetComponent<SphereCollider>()) {
        sphere->SetTrigger(isTrigger);
    }
    for (SceneObject* child : object.Children()) {
        SetTriggerCollidersRecursively(*child, isTrigger);
    }
}

SceneObject* SceneObjectExtensions::Clone(SceneObject& object) {
    const TemplateId id = object.SourceTemplate();
    // Tested before anything is built, so a refused call adds nothing to the world.
    if (!id) {
        Logger::Error(fmt::format("Clone: \"{}\" was not built from a template", object.Name()));
        return nullptr;
    }
    SceneObject& copy = object.GetWorld().Instantiate(id, object.Parent());
    Transform& from = object.GetTransform();
    Transform& to = copy.GetTransform();
    // Local values place the copy exactly on the original because both hang under the same parent.
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    return &copy;
}

} // namespace crowdrig
