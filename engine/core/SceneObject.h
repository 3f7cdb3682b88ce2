#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace crowdrig {

/// A node of the scene: name, tag, layer, active flag, transform, components and ordered children.
/// Created and removed through World; the world owns it.
class SceneObject final : public Object {
public:
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    /// Counts layer changes of every object, so that a system caching layers can tell it is stale.
    static uint64_t LayerChanges() { return _layerChanges; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    /// The object's own flag; it runs only when it and all its parents are active.
    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    /// Persistent root objects survive scene loads. Marking a child moves it to the root first.
    bool IsPersistent() const { return _persistent; }
    void SetPersistent(bool persistent);

    /// The template whose instantiation built this object as its root, or none.
    TemplateId SourceTemplate() const { return _sourceTemplate; }

    SceneObject* Parent() const { return _parent; }
    size_t ChildCount() const { return _children.size(); }
    SceneObject& Child(size_t index) const { return *_children[index]; }
    const std::vector<SceneObject*>& Children() const { return _children; }
    /// Moves the object under `parent` (null: to the root). With `keepWorldPlacement` its world
    /// position, rotation and scale stay; otherwise its local values do.
    void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    /// First descendant (depth first) with this name, or null.
    SceneObject* FindChild(std::string_view name) const;

    /// Adds a component. Outside a template or scene build its creation and enable hooks run now.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    /// The first component of type T on this object, or null.
    template <class T> T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && c->IsAlive()) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && c->IsAlive()) {
                out.push_back(t);
            }
        }
    }
    /// Components of type T on this object and its descendants, depth first; inactive objects
    /// are skipped unless `includeInactive`.
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (SceneObject* child : _children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    /// The first component of type T on this object or the nearest parent that has one.
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->_parent) {
            if (T* found = o->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class World;
    friend class Component;
    explicit SceneObject(std::string name);

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) {
            return;
        }
        GetComponents(out);
        for (SceneObject* child : _children) {
            child->CollectInChildren(out, includeInactive);
        }
    }
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    void DetachFromParent();

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _persistent = false;
    TemplateId _sourceTemplate;
    static inline uint64_t _layerChanges = 0;
    static constexpr uint32_t NOT_A_ROOT = UINT32_MAX;
    uint32_t _objectIndex = 0;        // place in the world's owner list
    uint32_t _rootIndex = NOT_A_ROOT; // place in the world's root list while a root
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Transform _transform{*this};
};

} // namespace crowdrig
