/*
 * Pins when component hooks, frame systems, startup hooks, templates, scene loads and removals
 * take effect, and what handles and lookups answer around them. Recorder and StepRecorder append
 * "name:call" entries to one shared journal, so a single comparison covers the order across
 * components and systems. Tests clear the journal between phases, which makes each expected list
 * cover just the calls since the last clear. Some effects happen inside the call that asks for
 * them, others wait for Tick, and the checks are placed on both sides of the tick to tell them
 * apart.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crowdrig {
namespace {

/// Writes every hook it receives into a shared journal.
class Recorder final : public Component {
public:
    // Keeps a reference to the journal, not a copy, so the vector must live at least as long as
    // the component.
    explicit Recorder(std::vector<std::string>& journal, std::string name = "r")
        : _journal(journal), _name(std::move(name)) {}
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnLateFrame() override { Note("late"); }
    void OnRemove() override { Note("remove"); }

private:
    void Note(const char* hook) { _journal.push_back(_name + ":" + hook); }
    std::vector<std::string>& _journal;
    std::string _name;
};

/// Only a frame hook, to see the other hooks skipped.
class Ticker final : public Component {
public:
    void OnFrame() override { ++frames; }
    int frames = 0;
};

TEST(Lifecycle, OneTickRunsTheHooksInFrameOrder) {
    std::vector<std::string> journal; // outlives the world, whose teardown still runs hooks
    World world;
    // Create and enable run inside AddComponent, because the object is already active. Start waits
    // for the first tick.
    world.CreateObject("o").AddComponent<Recorder>(journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:create", "r:enable"}));
    journal.clear();

    world.Tick(0.02f); // exactly one physics step
    EXPECT_EQ(journal, (std::vector<std::string>{"r:start", "r:physics", "r:frame", "r:late"}));
    journal.clear();
    // A second tick of the same length shows that start does not run again.
    world.Tick(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:physics", "r:frame", "r:late"}));
}

/// A frame system that notes each step it is called at; `Step` is its place in the frame.
template <FrameStep Step> class StepRecorder final : public WorldSystem {
public:
    // Each template argument makes a distinct type with its own constant, so one class can stand
    // in for a system at any step.
    static constexpr FrameStep FRAME_STEP = Step;
    StepRecorder(std::vector<std::string>& journal, std::string name)
        : _journal(journal), _name(std::move(name)) {}
    // All eight calls are overridden, yet a system gets just those that belong to its step. In the
    // test further down, Tweens receives begin and tweens, Ui receives sample and present, and the
    // others receive one call each.
    void BeginFrame(World&) override { Note("begin"); }
    void SampleInput(World&) override { Note("sample"); }
    void StepPhysics(World&, float) override { Note("step"); }
    void UpdateTweens(World&, float) override { Note("tweens"); }
    void Animate(World&, float) override { Note("animate"); }
    void UpdateCameras(World&, float) override { Note("cameras"); }
    void Present(World&) override { Note("present"); }
    void MixAudio(World&, float) override { Note("mix"); }

private:
    void Note(const char* call) { _journal.push_back(_name + ":" + call); }
    std::vector<std::string>& _journal;
    std::string _name;
};

/// A frame hook that can leave the frame walk and be woken from outside.
class Napper final : public Component {
public:
    // Counts before it goes to sleep, so the frame that puts it to sleep is included.
    void OnFrame() override {
        ++frames;
        if (napAfterFrame) {
            SetFrameHookAwake(false);
        }
    }
    // Called by Waker during a frame and by the test between frames, so both ways of waking are
    // covered.
    void Wake() { SetFrameHookAwake(true); }
    bool Awake() const { return IsFrameHookAwake(); }
    int frames = 0;
    // On by default: each waking lasts for one frame. Turned off, the hook stays awake and runs
    // every frame.
    bool napAfterFrame = true;
};

/// Wakes another component's frame hook from its own.
class Waker final : public Component {
public:
    void OnFrame() override {
        // The request is cleared once served, so one setting of wakeNow gives one wake.
        if (target != nullptr && wakeNow) {
            target->Wake();
            wakeNow = false;
        }
    }
    Napper* target = nullptr;
    bool wakeNow = false;
};

TEST(Lifecycle, ASleepingFrameHookIsSkippedUntilWokenAndKeepsItsSleepThroughDisabling) {
    World world;
    Napper& napper = world.CreateObject("napper").AddComponent<Napper>();
    // Created after the napper, so its OnFrame comes later in the same walk. The late-wake case
    // below depends on this order.
    Waker& waker = world.CreateObject("waker").AddComponent<Waker>();
    waker.target = &napper;

    world.Tick(); // start, one frame, then it sleeps
    world.Tick();
    // The first tick counted one frame and put the hook to sleep; the second skipped it.
    EXPECT_EQ(napper.frames, 1);
    EXPECT_FALSE(napper.Awake());

    // Woken by a hook that runs after it: walked from the next frame on, not twice in one.
    waker.wakeNow = true;
    world.Tick();
    EXPECT_EQ(napper.frames, 1);
    // Walked again now, which brings the count to 2. It falls asleep once more, since
    // napAfterFrame is still true.
    world.Tick();
    EXPECT_EQ(napper.frames, 2);

    // Asleep while disabled and enabled again: still asleep; woken while disabled: walked once
    // enabled, without a second listing.
    world.Tick();
    napper.SetEnabled(false);
    napper.SetEnabled(true);
    world.Tick();
    EXPECT_EQ(napper.frames, 2);
    napper.SetEnabled(false);
    // Woken twice on purpose: if each wake listed the hook, the two ticks at the end would add
    // four frames and give 6 instead of 4.
    napper.Wake();
    napper.Wake();
    world.Tick();
    EXPECT_EQ(napper.frames, 2);
    // Without the nap both closing ticks count, 2 + 2 = 4.
    napper.napAfterFrame = false;
    napper.SetEnabled(true);
    world.Tick();
    world.Tick();
    EXPECT_EQ(napper.frames, 4) << "one listing, walked once a frame";
}

TEST(Lifecycle, EachSystemRunsAtItsNamedStepWhateverTheOrderItWasAddedIn) {
    std::vector<std::string> journal;
    World world;
    // Added backwards: the frame is written in World::Tick, not made by the order of adding.
    world.AddSystem<StepRecorder<FrameStep::Audio>>(journal, "audio");
    world.AddSystem<StepRecorder<FrameStep::Render>>(journal, "render");
    world.AddSystem<StepRecorder<FrameStep::Cameras>>(journal, "cameras");
    world.AddSystem<StepRecorder<FrameStep::Animation>>(journal, "animation");
    world.AddSystem<StepRecorder<FrameStep::Tweens>>(journal, "tweens");
    world.AddSystem<StepRecorder<FrameStep::Physics>>(journal, "physics");
    world.AddSystem<StepRecorder<FrameStep::Ui>>(journal, "ui");
    world.AddSystem<StepRecorder<FrameStep::Input>>(journal, "input");
    world.CreateObject("o").AddComponent<Recorder>(journal);
    // Drops the create and enable entries written by AddComponent, so the list below starts with
    // the tick.
    journal.clear();

    world.Tick(0.02f); // exactly one physics step
    // Component hooks and system calls interleave: OnPhysicsStep comes before the physics system,
    // OnFrame before the tweens, and OnLateFrame between the tweens and the animation. Where two
    // systems share a call, the step decides: input samples before ui although it was added after
    // it, and ui presents before render.
    EXPECT_EQ(journal, (std::vector<std::string>{"tweens:begin", "input:sample", "ui:sample", "r:start",
                                                 "r:physics", "physics:step", "r:frame", "tweens:tweens",
                                                 "r:late", "animation:animate", "cameras:cameras",
                                                 "ui:present", "render:present", "audio:mix"}));
}

TEST(Lifecycle, TemplatesSetFieldsBeforeCreationAndStartComesBeforeTheFirstFrame) {
    std::vector<std::string> journal; // outlives the world, whose teardown still runs hooks
    World world;
    // The builder runs when the template is instantiated, not here. Hooks are held back until it
    // returns, which is why "built" is noted before any create; fields set after AddComponent are
    // therefore in place when OnCreate runs.
    const TemplateId id = world.Templates().Register("thing", [&](World& w) -> SceneObject& {
        SceneObject& root = w.CreateObject("thing");
        root.AddComponent<Recorder>(journal, "parent");
        w.CreateObject("child", &root).AddComponent<Recorder>(journal, "child");
        journal.push_back("built");
        return root;
    });
    // Once the builder is done, hooks run component by component, parent first, with each create
    // followed directly by its enable. The position passed here ends up on the root.
    SceneObject& made = world.Instantiate(id, {1, 2, 3}, QUAT_IDENTITY);
    EXPECT_EQ(journal, (std::vector<std::string>{"built", "parent:create", "parent:enable", "child:create",
                                                 "child:enable"}));
    EXPECT_EQ(made.GetTransform().Position(), Vec3(1, 2, 3));
    journal.clear();
    world.Tick(1.0f / 60);
    // Stops the test before the indexing below could read past the end of a short journal.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "parent:start");
    EXPECT_EQ(journal[1], "child:start");
}

TEST(Lifecycle, DeactivationIsImmediateAndInactiveObjectsAreCreatedLater) {
    std::vector<std::string> journal; // outlives the world, whose teardown still runs hooks
    World world;
    SceneObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    // The child is never switched off itself. Its inactive parent is enough to hold back the
    // create and enable hooks.
    SceneObject& child = world.CreateObject("child", &parent);
    child.AddComponent<Recorder>(journal);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.IsActiveInHierarchy());
    world.Tick();
    EXPECT_TRUE(journal.empty());

    // The held-back hooks run inside this call, with no tick in between.
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:create", "r:enable"}));
    journal.clear();
    // Create is not undone by deactivation: only disable is noted.
    parent.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:disable"}));
}

TEST(Lifecycle, RemovalWaitsForTheEndOfTheFrameAndGoesChildrenFirst) {
    std::vector<std::string> journal; // outlives the world, whose teardown still runs hooks
    World world;
    SceneObject& parent = world.CreateObject("parent");
    parent.AddComponent<Recorder>(journal, "parent");
    world.CreateObject("child", &parent).AddComponent<Recorder>(journal, "child");
    world.Tick();
    journal.clear();

    const Handle<SceneObject> handle(parent);
    world.Remove(parent);
    EXPECT_TRUE(handle); // still there until the frame ends
    // The handle can still be followed at this point, so IsAlive is what tells that removal has
    // been asked for.
    EXPECT_FALSE(handle->IsAlive());
    world.Tick();
    EXPECT_FALSE(handle);
    // Once removal is asked for, the object's hooks stop; the removal hooks run at the frame's end.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"child:disable", "child:remove", "parent:disable", "parent:remove"}));
    // Only the parent was passed to Remove; the child went with it.
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(Lifecycle, HandlesReadNullAfterRemovalEvenWhenTheSlotIsReused) {
    World world;
    SceneObject& first = world.CreateObject("first");
    Ticker& ticker = first.AddComponent<Ticker>();
    const Handle<SceneObject> objectHandle(first);
    // Components have handles of their own, and these must go null along with the object that
    // owned the target.
    const Handle<Ticker> componentHandle(ticker);
    world.Remove(first);
    world.Tick();
    SceneObject& second = world.CreateObject("second"); // takes the freed slots
    // Puts a live component of the same type back in the world, so the old component handle would
    // have something to find if it looked at the slot alone.
    second.AddComponent<Ticker>();
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(objectHandle.Get(), nullptr);

    // Comparing ids tells the old target from the one that took its slot.
    const Handle<SceneObject> secondHandle(second);
    EXPECT_FALSE(objectHandle.Refers(secondHandle));
    // Refers compares what the handles name, not the handle objects, so a temporary made from the
    // same object matches.
    EXPECT_TRUE(secondHandle.Refers(Handle<SceneObject>(second)));
    EXPECT_TRUE(objectHandle.Refers(objectHandle)) << "a dead handle still names what it was made from";
    EXPECT_FALSE(Handle<SceneObject>().Refers(Handle<SceneObject>())) << "null refers to nothing";
}

TEST(Lifecycle, SceneLoadKeepsPersistentObjectsAndRemovesTheRest) {
    std::vector<std::string> journal; // outlives the world, whose teardown still runs hooks
    World world;
    world.RegisterScene("A", 0, [&](World& w) {
        SceneObject& keeper = w.CreateObject("keeper");
        keeper.SetPersistent(true);
        w.CreateObject("scenery").AddComponent<Recorder>(journal, "scenery");
    });
    world.RegisterScene("B", 1,
                        [&](World& w) { w.CreateObject("newcomer").AddComponent<Recorder>(journal, "new"); });
    ASSERT_TRUE(world.Boot("A"));
    // Uses up the start hook of "scenery", which is why it is absent from the list further down.
    world.Tick();
    journal.clear();

    // The result tells whether the scene name is known, not that the scene is loaded; an
    // unregistered name gives false, as the last line checks.
    ASSERT_TRUE(world.LoadScene("B"));
    EXPECT_EQ(world.ActiveSceneName(), "A"); // loads at the end of the frame
    // The old scene still gets a full frame. Its objects are then removed before the new scene is
    // built, and the newcomer's start is left for the next tick.
    world.Tick();
    EXPECT_EQ(world.ActiveSceneName(), "B");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"scenery:physics", "scenery:frame", "scenery:late", "scenery:disable",
                                        "scenery:remove", "new:create", "new:enable"}));
    // Guards the index below. The two roots are "keeper", which was marked persistent, and
    // "newcomer".
    ASSERT_EQ(world.Roots().size(), 2u);
    EXPECT_EQ(world.Roots()[0]->Name(), "keeper");
    EXPECT_FALSE(world.LoadScene("nowhere"));
}

// Roots leave from anywhere in the list in one pass; the rest keep their creation order, and
// objects that become roots later go last.
TEST(Lifecycle, RootsKeepCreationOrderThroughRemovalsAndReparenting) {
    World world;
    // Reads the roots afresh on each call, so it reflects the list at the moment of asking.
    const auto names = [&] {
        std::vector<std::string> out;
        for (const SceneObject* root : world.Roots()) {
            out.push_back(root->Name());
        }
        return out;
    };
    SceneObject& a = world.CreateObject("a");
    SceneObject& b = world.CreateObject("b");
    SceneObject& c = world.CreateObject("c");
    world.CreateObject("c.child", &c);
    SceneObject& d = world.CreateObject("d");
    SceneObject& e = world.CreateObject("e");
    world.Remove(b);
    world.Remove(d);
    // Asked for out of creation order, and with a child attached. The child leaves with "c" and
    // must not turn up as a root.
    world.Remove(c);
    world.Tick();
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "e"}));

    SceneObject& f = world.CreateObject("f");
    // Starts as a child of "a", so it enters the root list only when it is detached below, behind
    // "f".
    SceneObject& g = world.CreateObject("g", &a);
    // Reparenting changes the root list at once, unlike removal, which the test checks after a
    // tick.
    e.SetParent(&a);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "f"}));
    g.SetParent(nullptr);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "f", "g"}));
    // For a root the sibling index counts among the roots: "f" is second in a, f, g.
    EXPECT_EQ(f.SiblingIndex(), 1u);
    // No object here was given a tag, so all of them answer to this one and the first root is
    // returned.
    EXPECT_EQ(world.FindWithTag("Untagged"), &a);
    // Takes "e" along, which is now its child. "g" was detached earlier and survives, leaving two
    // objects.
    world.Remove(a);
    world.Tick();
    EXPECT_EQ(names(), (std::vector<std::string>{"f", "g"}));
    EXPECT_EQ(world.ObjectCount(), 2u);
}

TEST(Lifecycle, StartupHooksRunBeforeTheFirstSceneAndAfterItsLoad) {
    std::vector<std::string> order;
    World world;
    world.RegisterScene("Launch", 0, [&](World&) { order.push_back("scene"); });
    // Added before the startup hook but run after it: the kind of hook sets the order, not the
    // order of adding.
    world.AddAfterFirstSceneHook([&](World&) { order.push_back("after"); });
    world.AddStartupHook([&](World&) { order.push_back("startup"); });
    // All three steps happen inside Boot; no tick is needed before the check.
    world.Boot("Launch");
    EXPECT_EQ(order, (std::vector<std::string>{"startup", "scene", "after"}));
}

TEST(Lifecycle, QueriesFindActiveObjectsOnly) {
    World world;
    SceneObject& a = world.CreateObject("a");
    a.SetTag("Player");
    SceneObject& hidden = world.CreateObject("hidden");
    hidden.SetTag("Player");
    hidden.SetActive(false);
    // Active itself, but under an inactive parent, so world-wide lookups must pass over it.
    Ticker& inChild = world.CreateObject("child", &hidden).AddComponent<Ticker>();
    EXPECT_EQ(world.FindWithTag("Player"), &a);
    EXPECT_EQ(world.FindAllWithTag("Player").size(), 1u);
    EXPECT_EQ(world.FindFirstComponent<Ticker>(), nullptr);
    // The flag says whether inactive objects count: the same Ticker gives 0 with false and 1 with
    // true.
    EXPECT_EQ(hidden.GetComponentsInChildren<Ticker>(false).size(), 0u);
    EXPECT_EQ(hidden.GetComponentsInChildren<Ticker>(true).size(), 1u);
    // The search begins at the object itself, so a component on the starting object is found, even
    // while it is inactive.
    EXPECT_EQ(inChild.Owner().GetComponentInParent<Ticker>(), &inChild);
    hidden.SetActive(true);
    EXPECT_EQ(world.FindFirstComponent<Ticker>(), &inChild);
}

} // namespace
} // namespace crowdrig

namespace crowdrig {
namespace {

TEST(Templates, AnIdThatNamesNoTemplateGivesAnEmptyObjectAndAnErrorLine) {
    World world;
    std::vector<std::string> errors;
    world.GetLog().SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) {
            // The sink receives a view, so the text is copied into a string that can be read after
            // the call.
            errors.emplace_back(text);
        }
    });
    const TemplateId missing = world.Templates().Find("NoSuchTemplate");
    EXPECT_FALSE(missing);
    EXPECT_EQ(world.Templates().NameOf(missing), "");
    // Covers both a failed lookup and a number that was never registered. Each gives a placeholder
    // object and one error line, hence two errors.
    for (const TemplateId id : {missing, TemplateId{42}}) {
        SceneObject& object = world.Instantiate(id);
        EXPECT_EQ(object.Name(), "MissingTemplate");
    }
    ASSERT_EQ(errors.size(), 2u);
    // Errors arrive in loop order, so the second line belongs to id 42 and must name that number.
    EXPECT_NE(errors[1].find("42"), std::string::npos) << errors[1];
    world.Tick(1.0f / 60); // the frame goes on
}

TEST(Handles, FollowingADeadHandleStopsADevelopmentBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are compiled out of this build";
#else
    World world;
    Handle<SceneObject> handle = world.CreateObject("gone");
    world.Remove(*handle);
    world.Tick(1.0f / 60);
    EXPECT_FALSE(handle);
    // EXPECT_DEATH runs the statement in a child process and matches its error output, so the test
    // process itself carries on. Testing the handle, as above, is allowed; following it is what
    // stops the program.
    EXPECT_DEATH((void)handle->Name(), "handle whose target is gone");
#endif
}

} // namespace
} // namespace crowdrig
