#pragma once
#include "engine/core/ComponentStores.h"
#include "engine/core/DeviceInfo.h"
#include "engine/core/FrameStep.h"
#include "engine/core/HandleTable.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/TypeSlot.h"
#include "engine/core/WorldSystem.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace crowdrig {

struct WorldConfig {
    uint64_t seed = 1;
    DeviceInfo device;
};

/// One running game: its objects, scenes, templates, services and the frame loop. Two worlds can
/// live in one process (tests do that); nothing here is global.
class World final {
public:
    explicit World(WorldConfig config = {});
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // -- objects ------------------------------------------------------------------------------
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// Removes the object and its children at the end of the frame; their routines stop now.
    void Remove(SceneObject& object);
    void Remove(Component& component);
    /// The scene roots in creation order.
    const std::vector<SceneObject*>& Roots() const {
        if (_rootHoles > 0) {
            CompactRoots();
        }
        return _roots;
    }
    size_t ObjectCount() const { return _objects.size(); }

    /// While a build scope is open, added components wait; their creation hooks run when the
    /// outermost scope closes, so builders can set field values first.
    class BuildScope final {
    public:
        explicit BuildScope(World& world) : _world(world) { ++_world._buildDepth; }
        ~BuildScope() { _world.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& _world;
    };

    // -- templates ----------------------------------------------------------------------------
    TemplateRegistry& Templates() { return _templates; }
    /// Builds the template and places it at a world position and rotation, under `parent`.
    SceneObject& Instantiate(TemplateId id, const Vec3& position, const Quat& rotation,
                             SceneObject* parent = nullptr);
    /// Builds the template under `parent` keeping the template's own local placement.
    SceneObject& Instantiate(TemplateId id, SceneObject* parent = nullptr);

    // -- scenes -------------------------------------------------------------------------------
    void RegisterScene(std::string name, int buildIndex, SceneRegistry::Builder builder);
    /// Loads at the end of this frame: non-persistent objects go (with their hooks), then the
    /// scene is built. Returns false for an unknown scene.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    const std::string& ActiveSceneName() const { return _activeScene; }
    int ActiveSceneIndex() const { return _activeSceneIndex; }
    /// Runs before the first scene is built.
    void AddStartupHook(std::function<void(World&)> hook) { _startupHooks.push_back(std::move(hook)); }
    /// Runs right after the first scene is built.
    void AddAfterFirstSceneHook(std::function<void(World&)> hook) {
        _afterFirstSceneHooks.push_back(std::move(hook));
    }
    /// Runs the start-up hooks, builds the first scene now, then runs the after-first-scene hooks.
    /// False, with nothing built, when the scene is unknown or a start-up hook requested quit.
    bool Boot(std::string_view firstScene);

    // -- queries ------------------------------------------------------------------------------
    /// First active object with the tag, depth first over the roots.
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    /// First enabled component of type T on an active object.
    template <class T> T* FindFirstComponent() const {
        for (SceneObject* root : Roots()) {
            if (T* found = FirstEnabledIn<T>(*root)) {
                return found;
            }
        }
        return nullptr;
    }
    /// The enabled components of type T on active objects, in the order they were enabled, kept
    /// current as they come and go. Systems hold and walk this rather than searching the scene.
    template <class T> const ComponentStore<T>& Components() const { return _stores.Of<T>(_live); }
    /// The component as a T when it is in T's store (enabled, on an active object), else null:
    /// what a walk over many components asks instead of casting each.
    template <class T> T* Stored(Component& component) const {
        return _stores.Holds<T>(component, _live) ? static_cast<T*>(&component) : nullptr;
    }
    /// Depth first over the scene; for rare questions, not for every frame (see Components).
    template <class T> std::vector<T*> FindAllComponents() const {
        std::vector<T*> out;
        for (SceneObject* root : Roots()) {
            for (T* c : root->GetComponentsInChildren<T>()) {
                if (dynamic_cast<Component*>(c)->IsEnabled()) {
                    out.push_back(c);
                }
            }
        }
        return out;
    }

    // -- systems and services -----------------------------------------------------------------
    template <class T, class... Args> T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        _systems.push_back(std::move(system));
        _systemsByType.clear(); // an earlier miss may now find this one
        if constexpr (requires { T::FRAME_STEP; }) {
            TakeFrameStep(T::FRAME_STEP, ref);
        }
        return ref;
    }
    /// The system that runs at `step` of the frame, or null.
    WorldSystem* FrameSystem(FrameStep step) const { return _frameSystems[static_cast<size_t>(step)]; }
    /// The first system that is a T, or null; searched once per type, then read from a table.
    template <class T> T* GetSystem() const {
        const uint32_t slot = detail::TypeSlot<WorldSystem, T>();
        if (slot >= _systemsByType.size()) {
            _systemsByType.resize(slot + 1);
        }
        FoundSystem& found = _systemsByType[slot];
        if (!found.searched) {
            found = {true, nullptr};
            for (const auto& s : _systems) {
                if (dynamic_cast<T*>(s.get()) != nullptr) {
                    found.system = s.get();
                    break;
                }
            }
        }
        return static_cast<T*>(found.system);
    }
    const Time& GetTime() const { return _time; }
    Random& GetRandom() { return _random; }
    Log& GetLog() { return _log; }
    const Log& GetLog() const { return _log; }
    DeviceInfo& Device() { return _device; }
    const DeviceInfo& Device() const { return _device; }
    RoutineScheduler& Routines() { return _routines; }
    const HandleTable& Handles() const { return _handles; }

    // -- the loop -----------------------------------------------------------------------------
    /// One frame, in the order written in its body.
    void Tick(float deltaTime = Time::HEADLESS_FRAME);
    void TickSeconds(float seconds, float deltaTime = Time::HEADLESS_FRAME);
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

private:
    friend class SceneObject;
    friend class Component;

    /// The template's root, or an empty object (and an error line) for an id that names none.
    SceneObject& BuildTemplate(TemplateId id);

    template <class T> static T* FirstEnabledIn(SceneObject& object) {
        if (!object.IsActiveInHierarchy()) {
            return nullptr;
        }
        for (const auto& c : object.Components()) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && c->IsEnabled() && c->IsAlive()) {
                return t;
            }
        }
        for (SceneObject* child : object.Children()) {
            if (T* found = FirstEnabledIn<T>(*child)) {
                return found;
            }
        }
        return nullptr;
    }

    void TakeFrameStep(FrameStep step, WorldSystem& system);

    // Lifecycle steps, called by SceneObject and Component.
    void ComponentAttached(Component& component);
    void CreateAndEnable(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void EndBuild();
    void AddRoot(SceneObject& object);
    void RemoveRoot(SceneObject& object);
    void CompactRoots() const;

    // Frame blocks.
    void RunStartHooks();
    template <Component::HookKind kind, class Hook> void RunHook(Hook hook);
    void ListHooks(Component& component);
    void UnlistHook(Component& component, Component::HookKind kind);
    /// Lists or unlists one hook of an enabled component after it woke or slept.
    void RelistHook(Component& component, Component::HookKind kind);
    void ApplyRemovals();
    void DestroyTree(SceneObject& object);
    void DestroyComponent(Component& component);
    void CompactLive();
    void ApplySceneLoad();
    void BuildScene(const SceneRegistry::Scene& scene);

    Time _time;
    double _fixedAccumulator = 0;
    Random _random;
    Log _log;
    DeviceInfo _device;
    HandleTable _handles;
    RoutineScheduler _routines;
    TemplateRegistry _templates;
    SceneRegistry _scenes;
    mutable ComponentStores _stores; // made on first ask, which a const query may be
    std::vector<std::unique_ptr<WorldSystem>> _systems;
    struct FoundSystem {
        bool searched = false;
        WorldSystem* system = nullptr;
    };
    mutable std::vector<FoundSystem> _systemsByType; // GetSystem's answers by type slot
    std::array<WorldSystem*, FRAME_STEP_COUNT> _frameSystems{};

    std::vector<std::unique_ptr<SceneObject>> _objects; // owner; order carries no meaning
    // Scene roots in creation order. A root that leaves (not the last) leaves a null behind,
    // closed up on the next look, so a teardown of many roots costs one pass.
    mutable std::vector<SceneObject*> _roots;
    mutable size_t _rootHoles = 0;
    std::vector<Component*> _live; // enabled components on active objects
    size_t _liveHoles = 0;
    // Per frame hook, the enabled components that still use it and are awake, in the order they
    // were enabled or woke, so a hook's walk skips the many components that never override it.
    struct HookList {
        std::vector<Component*> items;
        size_t holes = 0;
    };
    std::array<HookList, Component::HOOK_KINDS> _hookLists;
    std::vector<Handle<Component>> _startQueue;
    std::vector<Component*> _pendingCreate;
    int _buildDepth = 0;
    std::vector<Handle<SceneObject>> _objectRemovals;
    std::vector<Handle<Component>> _componentRemovals;

    std::optional<int> _requestedScene; // build index of a scene registry entry
    std::string _activeScene;
    int _activeSceneIndex = -1;
    std::vector<std::function<void(World&)>> _startupHooks;
    std::vector<std::function<void(World&)>> _afterFirstSceneHooks;
    bool _quitRequested = false;
    bool _tearingDown = false;
};

} // namespace crowdrig
