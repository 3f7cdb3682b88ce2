/*
 * Keeps scenes in the order they were registered and finds them by a linear scan, by name or by
 * build index.
 */
#include "engine/core/SceneRegistry.h"

#include <cassert>

namespace crowdrig {

void SceneRegistry::Register(std::string name, int buildIndex, Builder builder) {
    assert(Find(name) == nullptr && Find(buildIndex) == nullptr &&
           "a scene name or index is registered twice");
    // May reallocate the list, so a pointer from an earlier Find does not hold across this call.
    _scenes.push_back({std::move(name), buildIndex, std::move(builder)});
}

const SceneRegistry::Scene* SceneRegistry::Find(std::string_view name) const {
    for (const Scene& s : _scenes) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

const SceneRegistry::Scene* SceneRegistry::Find(int buildIndex) const {
    for (const Scene& s : _scenes) {
        if (s.buildIndex == buildIndex) {
            return &s;
        }
    }
    return nullptr;
}

} // namespace crowdrig
