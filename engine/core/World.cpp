/*
 * Owns the scene's objects, builds templates and scenes, and drives each frame. A new component is
 * created and enabled at once, or in a batch when the outermost build ends; its start hook waits
 * for the next pass of RunStartHooks. Removal has two steps: Remove marks and queues, and
 * ApplyRemovals runs the hooks and frees, late in the tick. Lists that are walked while hooks run
 * get null holes instead of erasures, so indexes hold during a walk; the holes are closed at the
 * end of the frame.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

namespace crowdrig {
namespace {

/// Walks skip holes, so a list of components closes them only once they are a good part of it:
/// a frame in which a few components come and go then costs no pass over all of them. `place`
/// gives where a component keeps its index in this list.
template <class Place> void CloseHoles(std::vector<Component*>& items, size_t& holes, Place place) {
    // The pass runs only when more than a quarter of the slots are holes: of 100 slots, 25 holes
    // are left alone and 26 are closed. An empty list returns here too.
    if (holes * 4 <= items.size()) {
        return;
    }
    size_t out = 0;
    for (Component* c : items) {
        if (c != nullptr) {
            // The stored index must move with the slot. With an old index, a later unlisting would
            // clear the slot of some other component.
            place(*c) = static_cast<uint32_t>(out);
            items[out++] = c;
        }
    }
    items.resize(out);
    holes = 0;
}

} // namespace

const HandleTable& WorldHandles(const World& world) {
    return world.Handles();
}

World::World(WorldConfig config) : _random(config.seed), _device(std::move(config.device)) {}

World::~World() {
    // Everything goes with its hooks, children first, while the systems still exist.
    _tearingDown = true;
    for (SceneObject* root : std::vector<SceneObject*>(Roots())) {
        Remove(*root);
    }
    // Remove only marks and queues. The destroying happens here, including whatever the removal
    // hooks queue on the way.
    ApplyRemovals();
}

// ---------------------------------------------------------------------------------------------
// Objects and the component lifecycle

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    // The constructor is private and World is its friend; std::make_unique could not reach it.
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    SceneObject& ref = *object;
    ref._world = this;
    ref._handleId = _handles.Add(&ref);
    // Taken before the push, so it equals the slot the object is about to get. DestroyTree finds
    // the owner entry by it.
    ref._objectIndex = static_cast<uint32_t>(_objects.size());
    _objects.push_back(std::move(object));
    AddRoot(ref);
    if (parent != nullptr) {
        // The local values are still the defaults and are kept, so the new object sits exactly
        // where its parent does.
        ref.SetParent(parent, false);
    }
    return ref;
}

void World::Remove(SceneObject& object) {
    if (object._removalPending) {
        return;
    }
    // Mark the whole tree now: it reads as gone to the game, and its routines stop.
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->_removalPending = true;
        for (const auto& c : o->_components) {
            c->_removalPending = true;
            ++c->_routineEpoch;
        }
        stack.insert(stack.end(), o->_children.begin(), o->_children.end());
    }
    // Only the top of the tree is queued, since DestroyTree goes through the children itself. The
    // queue holds handles because an earlier entry may already have destroyed the object by the
    // time this one is read.
    _objectRemovals.emplace_back(object);
}

void World::Remove(Component& component) {
    if (component._removalPending) {
        return;
    }
    // The component stays in the hook lists until ApplyRemovals; meanwhile RunHook passes over it
    // because of this mark.
    component._removalPending = true;
    ++component._routineEpoch;
    _componentRemovals.emplace_back(component);
}

void World::ComponentAttached(Component& component) {
    component._world = this;
    component._handleId = _handles.Add(&component);
    // Inside a build the component waits for EndBuild, so its hooks do not run on a half-built
    // hierarchy.
    if (_buildDepth > 0) {
        _pendingCreate.push_back(&component);
    } else {
        CreateAndEnable(component);
    }
}

void World::CreateAndEnable(Component& component) {
    if (component._removalPending || !component.Owner().IsActiveInHierarchy()) {
        return; // created when the object first becomes active
    }
    if (!component._created) {
        // Set before the hook, so that OnCreate runs once even if the hook leads back here or the
        // object is activated again later.
        component._created = true;
        component.OnCreate();
    }
    // OnCreate may have disabled the component, deactivated its object or asked for its removal,
    // so everything is checked again.
    if (component._enabled && component.Owner().IsActiveInHierarchy() && !component._removalPending) {
        EnableComponent(component);
    }
}

void World::EnableComponent(Component& component) {
    // A place in the live list is what counts as enabled here, so a second call changes nothing.
    if (component._liveIndex != Component::NOT_LISTED) {
        return;
    }
    component._liveIndex = static_cast<uint32_t>(_live.size());
    _live.push_back(&component);
    ListHooks(component);
    _stores.Enabled(component);
    // `_started` stays set, so enabling a component again does not start it twice. `_startQueued`
    // prevents a second entry when it is disabled and enabled again before the queue is run.
    if (!component._started && !component._startQueued) {
        component._startQueued = true;
        _startQueue.emplace_back(component);
    }
    // Comes last, so an OnEnable that disables its own component finds it fully listed and
    // DisableComponent can undo all of it.
    component.OnEnable();
}

void World::DisableComponent(Component& component) {
    if (component._liveIndex == Component::NOT_LISTED) {
        return;
    }
    // Leaves a hole rather than erasing: a walk over the list may be under way, and the other
    // components' indexes must stay right.
    _live[component._liveIndex] = nullptr;
    component._liveIndex = Component::NOT_LISTED;
    ++_liveHoles;
    for (uint8_t kind = 0; kind < Component::HOOK_KINDS; ++kind) {
        UnlistHook(component, static_cast<Component::HookKind>(kind));
    }
    _stores.Disabled(component);
    // By now the component is unlisted, so a disable called from inside this hook returns at once.
    component.OnDisable();
}

void World::ListHooks(Component& component) {
    for (uint8_t kind = 0; kind < Component::HOOK_KINDS; ++kind) {
        RelistHook(component, static_cast<Component::HookKind>(kind));
    }
}

void World::RelistHook(Component& component, Component::HookKind kind) {
    // A hook is listed while the component is live and its bit is clear in both masks. Kind 1, for
    // example, tests the bit with value 2; one mask having it set is enough to keep the hook out.
    const bool wanted = component._liveIndex != Component::NOT_LISTED &&
                        ((component._unusedHooks | component._sleepingHooks) & (1u << kind)) == 0;
    uint32_t& index = component._hookIndex[kind];
    if (!wanted) {
        UnlistHook(component, kind);
    } else if (index == Component::NOT_LISTED) {
        // Goes to the end, not back to its old slot. A component relisted during a RunHook pass
        // therefore lies beyond the count fixed for that pass and is first called in the next one.
        std::vector<Component*>& items = _hookLists[kind].items;
        index = static_cast<uint32_t>(items.size());
        items.push_back(&component);
    }
}

void World::UnlistHook(Component& component, Component::HookKind kind) {
    uint32_t& index = component._hookIndex[kind];
    if (index == Component::NOT_LISTED) {
        return;
    }
    _hookLists[kind].items[index] = nullptr;
    ++_hookLists[kind].holes;
    index = Component::NOT_LISTED;
}

void World::EndBuild() {
    assert(_buildDepth > 0);
    // Builds nest, and only the outermost one flushes: an inner build that takes the depth from 2
    // to 1 leaves its components waiting.
    if (--_buildDepth > 0) {
        return;
    }
    // Hooks may build more; that build flushes its own batch when it closes.
    std::vector<Component*> batch;
    batch.swap(_pendingCreate);
    for (Component* component : batch) {
        // DestroyComponent clears the entry of a component that was destroyed while it waited.
        if (component != nullptr) {
            CreateAndEnable(*component);
        }
    }
}

void World::AddRoot(SceneObject& object) {
    object._rootIndex = static_cast<uint32_t>(_roots.size());
    _roots.push_back(&object);
}

void World::RemoveRoot(SceneObject& object) {
    const uint32_t index = object._rootIndex;
    if (index == SceneObject::NOT_A_ROOT) {
        return;
    }
    assert(index < _roots.size() && _roots[index] == &object);
    object._rootIndex = SceneObject::NOT_A_ROOT;
    if (index + 1 == _roots.size()) {
        _roots.pop_back(); // a new object parented at once leaves from the end
    } else {
        // The roots behind this one keep their indexes; CompactRoots closes the gap later.
        _roots[index] = nullptr;
        ++_rootHoles;
    }
}

// Slides the remaining roots down in their order and rewrites their indexes. It can be const
// because neither the set of roots nor their order changes, only the slots they sit in.
void World::CompactRoots() const {
    size_t out = 0;
    for (SceneObject* root : _roots) {
        if (root != nullptr) {
            root->_rootIndex = static_cast<uint32_t>(out);
            _roots[out++] = root;
        }
    }
    _roots.resize(out);
    _rootHoles = 0;
}

// ---------------------------------------------------------------------------------------------
// Templates and scenes

SceneObject& World::BuildTemplate(TemplateId id) {
    if (!_templates.Contains(id)) {
        // A name that never resolved must not stop the frame: the caller gets an empty object.
        _log.Error("World: no template with id " + std::to_string(id.value) + " to instantiate");
        return CreateObject("MissingTemplate");
    }
    SceneObject& root = _templates.BuilderOf(id)(*this);
    // Stamped after the builder has returned, so if it passes on the root of another template, the
    // outer id is the one that stays. Only the root gets the stamp.
    root._sourceTemplate = id;
    return root;
}

SceneObject& World::Instantiate(TemplateId id, const Vec3& position, const Quat& rotation,
                                SceneObject* parent) {
    // Keeps the build open until the function returns, so the components' creation hooks run when
    // the root already has its parent and its final placement.
    BuildScope scope(*this);
    SceneObject& root = BuildTemplate(id);
    if (parent != nullptr) {
        root.SetParent(parent, true);
    }
    // Must follow the parenting: both values are in world space, and the local ones are worked out
    // from the parent.
    root.GetTransform().SetPositionAndRotation(position, rotation);
    return root;
}

SceneObject& World::Instantiate(TemplateId id, SceneObject* parent) {
    BuildScope scope(*this);
    SceneObject& root = BuildTemplate(id);
    if (parent != nullptr) {
        // The local values from the builder are kept and now count from the parent, so the
        // template's own offset still applies.
        root.SetParent(parent, false);
    }
    return root;
}

void World::RegisterScene(std::string name, int buildIndex, SceneRegistry::Builder builder) {
    _scenes.Register(std::move(name), buildIndex, std::move(builder));
}

bool World::LoadScene(std::string_view name) {
    const SceneRegistry::Scene* scene = _scenes.Find(name);
    if (scene == nullptr) {
        _log.Error("unknown scene: " + std::string(name));
        return false;
    }
    // Only notes the request, which ApplySceneLoad carries out at the end of the tick. A later
    // request in the same frame replaces this one.
    _requestedScene = scene->buildIndex;
    return true;
}

bool World::LoadScene(int buildIndex) {
    const SceneRegistry::Scene* scene = _scenes.Find(buildIndex);
    if (scene == nullptr) {
        _log.Error("unknown scene index: " + std::to_string(buildIndex));
        return false;
    }
    _requestedScene = buildIndex;
    return true;
}

bool World::Boot(std::string_view firstScene) {
    const SceneRegistry::Scene* scene = _scenes.Find(firstScene);
    if (scene == nullptr) {
        _log.Error("unknown first scene: " + std::string(firstScene));
        return false;
    }
    for (auto& hook : _startupHooks) {
        hook(*this);
        // A hook that found the game unable to run (broken settings) asks to quit: build nothing.
        if (_quitRequested) {
            return false;
        }
    }
    BuildScene(*scene);
    // The scene's build has closed by now, so its active components have been created and enabled,
    // but their start hooks wait for the first tick.
    for (auto& hook : _afterFirstSceneHooks) {
        hook(*this);
    }
    return true;
}

void World::BuildScene(const SceneRegistry::Scene& scene) {
    // Set before the builder runs, so that it and the creation hooks already read the new scene as
    // the active one.
    _activeScene = scene.name;
    _activeSceneIndex = scene.buildIndex;
    BuildScope scope(*this);
    scene.builder(*this);
}

void World::ApplySceneLoad() {
    if (!_requestedScene) {
        return;
    }
    const SceneRegistry::Scene* scene = _scenes.Find(*_requestedScene);
    // Cleared before any hook runs below, so a load requested by a removal or creation hook
    // survives and is carried out at the end of the next tick.
    _requestedScene.reset();
    for (SceneObject* root : std::vector<SceneObject*>(Roots())) {
        if (!root->_persistent) {
            Remove(*root);
        }
    }
    // The old scene goes completely before the new one is built, so the new components' hooks do
    // not meet its objects.
    ApplyRemovals();
    BuildScene(*scene);
}

// ---------------------------------------------------------------------------------------------
// Queries

SceneObject* World::FindWithTag(std::string_view tag) const {
    const std::vector<SceneObject*>& roots = Roots();
    // Filled in reverse because the stack is read from its end: roots A, B go in as B, A, and A
    // comes out first. Children are pushed the same way, which gives depth first in scene order.
    std::vector<SceneObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->IsActiveInHierarchy() || !o->IsAlive()) {
            // Skips the whole branch, since the children are not pushed; nothing below an inactive
            // object is active in the hierarchy.
            continue;
        }
        if (o->CompareTag(tag)) {
            return o;
        }
        stack.insert(stack.end(), o->_children.rbegin(), o->_children.rend());
    }
    return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    const std::vector<SceneObject*>& roots = Roots();
    std::vector<SceneObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->IsActiveInHierarchy() || !o->IsAlive()) {
            continue;
        }
        if (o->CompareTag(tag)) {
            out.push_back(o);
        }
        // Unlike in FindWithTag the walk goes on below a match, so tagged objects nested in one
        // another are all found.
        stack.insert(stack.end(), o->_children.rbegin(), o->_children.rend());
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// The frame

void World::Tick(float deltaTime) {
    _time.deltaTime = deltaTime;
    _time.gameTime += deltaTime;
    _routines.SetClock(_time.gameTime, _time.frameCount + 1); // ticks count from 1 here
    // The systems are looked up once for the whole tick; one that takes a frame step while it runs
    // has its first turn in the next.
    WorldSystem* const input = FrameSystem(FrameStep::Input);
    WorldSystem* const ui = FrameSystem(FrameStep::Ui);
    WorldSystem* const physics = FrameSystem(FrameStep::Physics);
    WorldSystem* const tweens = FrameSystem(FrameStep::Tweens);
    WorldSystem* const animation = FrameSystem(FrameStep::Animation);
    WorldSystem* const cameras = FrameSystem(FrameStep::Cameras);
    WorldSystem* const render = FrameSystem(FrameStep::Render);
    WorldSystem* const audio = FrameSystem(FrameStep::Audio);

    // Tweens made anywhere in this frame count their time from its clock.
    if (tweens != nullptr) {
        tweens->BeginFrame(*this);
    }

    // 1. Platform events and input.
    if (input != nullptr) {
        input->SampleInput(*this);
    }

    // 2. UI: the pointer reaches the controls.
    if (ui != nullptr) {
        ui->SampleInput(*this);
    }

    // 3. Start hooks of components enabled since the last tick.
    RunStartHooks();

    // 4. Fixed physics steps that are due: the hooks, then the physics world's step and events.
    _fixedAccumulator += deltaTime;
    // Time left over carries to the next frame: with a step of 0.02, a frame of 0.05 runs two
    // steps and keeps 0.01. The small allowance lets a step run when rounding has left the sum a
    // hair short of it.
    while (_fixedAccumulator + 1e-9 >= _time.fixedDeltaTime) {
        _fixedAccumulator -= _time.fixedDeltaTime;
        RunHook<Component::PHYSICS_STEP_HOOK>([](Component& c) { c.OnPhysicsStep(); });
        if (physics != nullptr) {
            physics->StepPhysics(*this, _time.fixedDeltaTime);
        }
    }

    // 5. Frame hooks.
    RunHook<Component::FRAME_HOOK>([](Component& c) { c.OnFrame(); });

    // 6. Timed routines whose wait has ended.
    _routines.ResumeDue();

    // 7. Tweens.
    if (tweens != nullptr) {
        tweens->UpdateTweens(*this, deltaTime);
    }

    // 8. Late-frame hooks.
    RunHook<Component::LATE_FRAME_HOOK>([](Component& c) { c.OnLateFrame(); });

    // 9. Animation.
    if (animation != nullptr) {
        animation->Animate(*this, deltaTime);
    }

    // 10. Camera blend.
    if (cameras != nullptr) {
        cameras->UpdateCameras(*this, deltaTime);
    }

    // 11. Drawing: the UI lays out, then the renderer draws the scene and the UI over it; then
    // the sound of the frame is mixed.
    if (ui != nullptr) {
        ui->Present(*this);
    }
    if (render != nullptr) {
        render->Present(*this);
    }
    if (audio != nullptr) {
        audio->MixAudio(*this, deltaTime);
    }

    // 12. Removals, then a requested scene load.
    ApplyRemovals();
    ApplySceneLoad();
    // Closing holes moves components to other slots, so it waits until the tick's hook walks are
    // over.
    CompactLive();
    ++_time.frameCount;
}

void World::TakeFrameStep(FrameStep step, WorldSystem& system) {
    WorldSystem*& slot = _frameSystems[static_cast<size_t>(step)];
    assert(slot == nullptr && "a world runs one system at each frame step");
    // Reached only where asserts are compiled out: there the mistake is logged instead of stopping
    // the program.
    if (slot != nullptr) {
        _log.Error("a second system for one frame step is not run; the first stays");
        return;
    }
    slot = &system;
}

void World::TickSeconds(float seconds, float deltaTime) {
    // Rounds to the nearest whole frame, as a quotient such as 59.999 would otherwise be cut to
    // 59. One second at 0.3 gives 3 frames. `deltaTime` must be above zero.
    const auto frames = static_cast<int>(seconds / deltaTime + 0.5f);
    for (int i = 0; i < frames; ++i) {
        Tick(deltaTime);
    }
}

void World::RunStartHooks() {
    // Start hooks may enable more components; they start in this same pass.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        Component* component = _startQueue[i].Get();
        if (component == nullptr) {
            continue;
        }
        // Cleared even when the component does not start now, so that EnableComponent can queue it
        // again once it is enabled.
        component->_startQueued = false;
        if (!component->_started && component->IsActiveAndEnabled() && component->IsAlive()) {
            component->_started = true;
            component->OnStart();
        }
    }
    _startQueue.clear();
}

template <Component::HookKind kind, class Hook> void World::RunHook(Hook hook) {
    // Components enabled during this pass wait for their start hook, so the count is fixed here.
    std::vector<Component*>& items = _hookLists[kind].items;
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = items[i];
        if (component == nullptr || !component->_started || component->_removalPending) {
            continue;
        }
        hook(*component);
        // The component can still be read after its hook, because a removal only marks it until
        // ApplyRemovals. If the hook disabled it, UnlistHook finds it gone from the list and does
        // nothing.
        if ((component->_unusedHooks & (1u << kind)) != 0) {
            UnlistHook(*component, kind); // the class does not override it: never called again
        }
    }
}

void World::NotifyApplicationPause(bool paused) {
    for (auto& system : _systems) {
        system->ApplicationPaused(*this, paused);
    }
    // The size is read again each round, so a component enabled by one of these hooks is told as
    // well. Unlike in RunHook, it need not have started.
    for (size_t i = 0; i < _live.size(); ++i) {
        if (Component* c = _live[i]) {
            c->OnApplicationPause(paused);
        }
    }
}

void World::NotifyApplicationQuit() {
    for (size_t i = 0; i < _live.size(); ++i) {
        if (Component* c = _live[i]) {
            c->OnApplicationQuit();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Removal: children first, so a parent's removal hook still finds itself whole but its children gone.

void World::ApplyRemovals() {
    // Removal hooks may remove more; keep going until nothing is left.
    while (!_objectRemovals.empty() || !_componentRemovals.empty()) {
        std::vector<Handle<Component>> components;
        // Swapped out first: hooks that remove more components write to a fresh list, not to the
        // one being walked, and the outer loop picks that up.
        components.swap(_componentRemovals);
        for (const auto& handle : components) {
            if (Component* c = handle.Get()) {
                SceneObject& owner = c->Owner();
                DestroyComponent(*c);
                auto& list = owner._components;
                // DestroyComponent runs the hooks and unregisters, but this erase is what frees
                // the component. Its place is looked up only now, since the hooks may have changed
                // the list.
                list.erase(
                    std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }));
            }
        }
        std::vector<Handle<SceneObject>> objects;
        objects.swap(_objectRemovals);
        for (const auto& handle : objects) {
            if (SceneObject* o = handle.Get()) {
                DestroyTree(*o);
            }
        }
    }
}

void World::DestroyTree(SceneObject& object) {
    // Walks a copy, because each child takes itself out of `_children` as it is destroyed.
    for (SceneObject* child : std::vector<SceneObject*>(object._children)) {
        DestroyTree(*child);
    }
    for (const auto& c : object._components) {
        DestroyComponent(*c);
    }
    if (object._parent != nullptr) {
        object.DetachFromParent();
    } else {
        RemoveRoot(object);
    }
    // Given up only after the hooks, so handles to the object still resolve while its components
    // are being removed.
    _handles.Remove(object._handleId);
    // Swap-remove from the owner list.
    const uint32_t index = object._objectIndex;
    // Moved out before its slot is filled by the last object: of five, removing index 1 puts
    // object 4 into slot 1 and sets its index to 1.
    std::unique_ptr<SceneObject> owned = std::move(_objects[index]);
    if (index + 1 != _objects.size()) {
        _objects[index] = std::move(_objects.back());
        _objects[index]->_objectIndex = index;
    }
    _objects.pop_back();
    // Freed once the owner list is in order again; `object` must not be used after this.
    owned.reset();
}

void World::DestroyComponent(Component& component) {
    // Repeated here for components that Remove did not mark, such as one attached after its tree
    // was queued.
    component._removalPending = true;
    ++component._routineEpoch;
    DisableComponent(component);
    // A component whose object was never active had no OnCreate, so it gets no OnRemove either.
    if (component._created) {
        component.OnRemove();
    }
    _handles.Remove(component._handleId);
    component._handleId = {};
    const auto pending = std::find(_pendingCreate.begin(), _pendingCreate.end(), &component);
    if (pending != _pendingCreate.end()) {
        *pending = nullptr;
    }
}

void World::CompactLive() {
    _stores.Compact();
    for (uint8_t kind = 0; kind < Component::HOOK_KINDS; ++kind) {
        // Each hook list is judged by its own holes and rewrites only the index for its own kind,
        // as a component has a separate place in each list.
        CloseHoles(_hookLists[kind].items, _hookLists[kind].holes,
                   [kind](Component& c) -> uint32_t& { return c._hookIndex[kind]; });
    }
    CloseHoles(_live, _liveHoles, [](Component& c) -> uint32_t& { return c._liveIndex; });
}

} // namespace crowdrig
