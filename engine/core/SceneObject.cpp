/*
 * Keeps a tree of objects consistent while they are switched on or off, moved and given
 * components. An object is active in the hierarchy only if its own flag is set and its parent, if
 * any, is active there too. SetActive and SetParent both end in RefreshActiveInHierarchy, which
 * passes a changed result to the components and then down the children. An object without a parent
 * sits in the world's root list instead of a child list.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

namespace crowdrig {

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "layers are 0 to 31");
    if (layer != _layer) {
        _layer = layer;
        ++_layerChanges;
    }
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
    const bool now = _activeSelf && (_parent == nullptr || _parent->_activeInHierarchy);
    // An unchanged result ends the walk here, since the children depend on nothing else above
    // them.
    if (now == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = now;
    World& world = GetWorld();
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (c._removalPending) {
            continue;
        }
        if (now) {
            world.CreateAndEnable(c);
        } else {
            // The scheduler compares this count with the one saved at the start, so an old routine
            // is dropped even if the object is active again by its next resume.
            ++c._routineEpoch; // deactivation ends the component's routines for good
            world.DisableComponent(c);
        }
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        _children[i]->RefreshActiveInHierarchy();
    }
}

void SceneObject::SetPersistent(bool persistent) {
    if (persistent && _parent != nullptr) {
        SetParent(nullptr, true);
    }
    _persistent = persistent;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
    if (parent == _parent) {
        return;
    }
    // Walks up from the new parent before anything changes, so a refused move leaves the tree as
    // it was.
    for (const SceneObject* p = parent; p != nullptr; p = p->_parent) {
        assert(p != this && "an object cannot become its own descendant");
        if (p == this) {
            return;
        }
    }
    // Taken before the links change, while the old parent still determines them.
    const Vec3 position = _transform.Position();
    const Quat rotation = _transform.Rotation();
    const Vec3 scale = _transform.LossyScale();

    if (_parent != nullptr) {
        DetachFromParent();
    } else {
        GetWorld().RemoveRoot(*this);
    }
    _parent = parent;
    if (parent != nullptr) {
        parent->_children.push_back(this);
    } else {
        GetWorld().AddRoot(*this);
    }
    _transform.Touch(); // a new parent moves the world placement even when local values stay

    if (keepWorldPlacement) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        const Vec3 parentScale = parent != nullptr ? parent->_transform.LossyScale() : Vec3(1);
        // World scale 6 under a parent scale of -2 gives 6 / 2 * -1 = -3. The floor avoids
        // division by zero, and a parent axis of 0 yields 0.
        _transform.SetLocalScale(scale / glm::max(glm::abs(parentScale), Vec3(1e-9f)) *
                                 glm::sign(parentScale));
    }
    // Runs last, so hooks see the new parent and placement.
    RefreshActiveInHierarchy();
}

void SceneObject::DetachFromParent() {
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    _parent = nullptr;
}

size_t SceneObject::SiblingIndex() const {
    if (_parent == nullptr) {
        const auto& roots = GetWorld().Roots();
        return static_cast<size_t>(std::find(roots.begin(), roots.end(), this) - roots.begin());
    }
    const auto& siblings = _parent->_children;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(size_t index) {
    if (_parent == nullptr) {
        return; // root order only follows creation
    }
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The index counts siblings without this one: among four, 10 is clamped to 3, the end.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    // Depth first: a match deep under one child wins over a later direct child.
    for (SceneObject* child : _children) {
        if (child->_name == name) {
            return child;
        }
        if (SceneObject* found = child->FindChild(name)) {
            return found;
        }
    }
    return nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Owner and list entry are in place before the world is told of the component.
    ref._owner = this;
    _components.push_back(std::move(component));
    GetWorld().ComponentAttached(ref);
}

} // namespace crowdrig
