#pragma once

namespace crowdrig {

class SceneObject;

/// Helpers on whole object trees.
class SceneObjectExtensions final {
public:
    /// Sets the layer of the object and, depth first, of all its descendants.
    static void SetLayerRecursively(SceneObject& object, int layer);
    /// Sets the trigger flag of the object's box, capsule and sphere collider (the first of each
    /// kind, where present), then of every descendant's, depth first. Other kinds are left alone.
    static void SetTriggerCollidersRecursively(SceneObject& object, bool isTrigger);
    /// A copy under the same parent with the object's local position, rotation and scale. The
    /// copy is built again from the template that built the object, so it starts with the
    /// template's field values, not the object's current ones. An object not built from a
    /// template cannot be copied: one error line, and null.
    static SceneObject* Clone(SceneObject& object);
};

} // namespace crowdrig
