#pragma once

namespace crowdrig {

class SceneObject;

/// Helpers on whole object trees.
class SceneObjectExtensions final {
public:
    /// Sets the layer of the object and, depth first, of all its descendants.
    static void SetLayerRecursively(SceneObject& object, int layer);
};

} // namespace crowdrig
