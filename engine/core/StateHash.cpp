/*
 * Folds the world's clock and its object tree into one 64-bit number. The walk takes the roots in
 * order and goes down through the children, feeding raw bytes to a running value, so the order of
 * objects counts as much as their contents.
 */
#include "engine/core/StateHash.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <cstring>
#include <string>

namespace crowdrig {

namespace {

/// 64-bit FNV-1a.
class Fingerprint {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            _value = (_value ^ bytes[i]) * 1099511628211ull;
        }
    }
    template <class T> void AddValue(const T& value) { Add(&value, sizeof value); }
    uint64_t Value() const { return _value; }

private:
    uint64_t _value = 14695981039346656037ull;
};

void AddObject(Fingerprint& print, const SceneObject& object) {
    const std::string& name = object.Name();
    print.Add(name.data(), name.size());
    print.AddValue(object.IsActiveSelf());
    const Transform& transform = object.GetTransform();
    const Vec3 position = transform.LocalPosition();
    const Quat rotation = transform.LocalRotation();
    const float values[] = {position.x, position.y, position.z, rotation.x,
                            rotation.y, rotation.z, rotation.w};
    // Hashes bits, not numbers: 0.0 and -0.0 compare equal as floats but give different
    // fingerprints.
    print.Add(values, sizeof values);
    // The count records the shape of the tree: A with child B adds 1 then 0, while A and B side by
    // side add 0 and 0.
    print.AddValue(object.ChildCount());
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        AddObject(print, object.Child(i));
    }
}

} // namespace

uint64_t HashWorldState(const World& world) {
    Fingerprint print;
    print.AddValue(world.GetTime().gameTime);
    print.AddValue(world.GetTime().frameCount);
    for (const SceneObject* root : world.Roots()) {
        AddObject(print, *root);
    }
    return print.Value();
}

} // namespace crowdrig
