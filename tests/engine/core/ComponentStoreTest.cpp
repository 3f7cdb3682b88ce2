/*
 * Checks how a World lists its components by type: which ones a walk over Components yields, in
 * what order, and what Stored answers for a single component. The tests change state through
 * SetEnabled, SetActive, Remove and Tick, then compare what they read back with literal lists, so
 * order is pinned as well as membership. Labels are the only identity those lists compare, so they
 * must stay distinct within a test.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crowdrig {
namespace {

class Marker : public Component {
public:
    explicit Marker(std::string label) : name(std::move(label)) {}
    std::string name;
};
/// A derived class sits in its base's store too.
class LoudMarker final : public Marker {
public:
    using Marker::Marker;
};
class Other final : public Component {};

// Asks for the base type, so the labels of LoudMarker components come out among the plain ones.
std::vector<std::string> Names(const World& world) {
    std::vector<std::string> names;
    for (const Marker* m : world.Components<Marker>()) {
        names.push_back(m->name);
    }
    return names;
}
using NameList = std::vector<std::string>;

TEST(ComponentStore, FollowsEnablingDeactivationAndRemovalInEnableOrder) {
    World world;
    SceneObject& parent = world.CreateObject("parent");
    Marker& a = parent.AddComponent<Marker>("a");
    world.CreateObject("child", &parent).AddComponent<LoudMarker>("b");
    SceneObject& lone = world.CreateObject("lone");
    lone.AddComponent<Marker>("c");
    lone.AddComponent<Other>();
    EXPECT_EQ(Names(world), (NameList{"a", "b", "c"}));

    a.SetEnabled(false);
    EXPECT_EQ(Names(world), (NameList{"b", "c"}));
    a.SetEnabled(true); // re-enabled: now the latest
    EXPECT_EQ(Names(world), (NameList{"b", "c", "a"}));

    parent.SetActive(false); // both parent's and child's leave at once
    EXPECT_EQ(Names(world), (NameList{"c"}));
    // Reactivation enables the parent's component before the child's, and both join behind "c",
    // which never left the store.
    parent.SetActive(true);
    EXPECT_EQ(Names(world), (NameList{"c", "a", "b"}));

    world.Remove(lone); // reads as gone from the moment it is asked
    EXPECT_EQ(Names(world), (NameList{"a", "b"}));
    // The tick carries the removal out. The list must read the same on both sides of it, because
    // "c" was already hidden.
    world.Tick();
    EXPECT_EQ(Names(world), (NameList{"a", "b"}));
    EXPECT_EQ(world.Components<Marker>().First()->name, "a");
}

// Stored<T> answers what a cast and an enabled check would, from the stores.
TEST(ComponentStore, StoredAnswersForEnabledComponentsOfTheTypeOnActiveObjects) {
    World world;
    SceneObject& object = world.CreateObject("object");
    Marker& plain = object.AddComponent<Marker>("plain");
    LoudMarker& loud = object.AddComponent<LoudMarker>("loud");
    Other& other = object.AddComponent<Other>();
    Marker& off = object.AddComponent<Marker>("off");
    off.SetEnabled(false);
    SceneObject& hidden = world.CreateObject("hidden");
    // Switched off before the component is added, so "asleep" has never been enabled at all.
    hidden.SetActive(false);
    Marker& asleep = hidden.AddComponent<Marker>("asleep");
    // The flag is the answer expected from Stored, not the C++ type: "off" and "asleep" are
    // Markers and still expect false.
    struct Case {
        const char* what;
        Component* component;
        bool isMarker;
    };
    const Case cases[] = {
        {"enabled, of the type", &plain, true},    {"a derived class", &loud, true},
        {"another type", &other, false},           {"disabled", &off, false},
        {"on an inactive object", &asleep, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(world.Stored<Marker>(*c.component) != nullptr, c.isMarker) << c.what;
    }
    EXPECT_EQ(world.Stored<LoudMarker>(loud), &loud);
    // Derived components are found under their base, but a plain Marker is not found under the
    // derived type.
    EXPECT_EQ(world.Stored<LoudMarker>(plain), nullptr);
    off.SetEnabled(true);
    EXPECT_EQ(world.Stored<Marker>(off), &off);
}

TEST(ComponentStore, AStoreAskedForLateHoldsWhatWasEnabledBeforeAndInactiveObjectsJoinWhenActive) {
    World world;
    SceneObject& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Marker>("late");
    world.CreateObject("o").AddComponent<LoudMarker>("early");
    // No one asked for the store until now.
    EXPECT_EQ(Names(world), (NameList{"early"}));
    hidden.SetActive(true);
    EXPECT_EQ(Names(world), (NameList{"early", "late"}));

    // The scope lives until the test ends, so the check below runs while the build is still open.
    World::BuildScope scope(world);
    world.CreateObject("built").AddComponent<Marker>("built");
    EXPECT_EQ(Names(world), (NameList{"early", "late"})) << "joins when the build closes";
}

TEST(ComponentStore, AWalkSeesWhatWasThereWhenItBeganAndHolesCloseAtTheEndOfTheFrame) {
    World world;
    // Kept in creation order, "a" at 0 up to "d" at 3; later steps pick their marker by these
    // indexes.
    std::vector<Marker*> markers;
    for (const char* name : {"a", "b", "c", "d"}) {
        markers.push_back(&world.CreateObject(name).AddComponent<Marker>(name));
    }
    NameList seen;
    for (Marker* m : world.Components<Marker>()) {
        seen.push_back(m->name);
        if (m->name == "a") {
            markers[2]->SetEnabled(false);                     // not reached any more
            world.CreateObject("e").AddComponent<Marker>("e"); // waits for the next walk
        }
    }
    EXPECT_EQ(seen, (NameList{"a", "b", "d"}));
    markers[0]->SetEnabled(false);
    world.Tick(); // closes the holes; the order stays
    EXPECT_EQ(Names(world), (NameList{"b", "d", "e"}));
    // "b" was second in the store and is first once the holes are closed. Disabling it must take
    // out "b" itself, not whatever now sits at its old place.
    markers[1]->SetEnabled(false);
    EXPECT_EQ(Names(world), (NameList{"d", "e"})) << "slots were renumbered by the compaction";
    markers[1]->SetEnabled(true);
    EXPECT_EQ(Names(world), (NameList{"d", "e", "b"}));
}

} // namespace
} // namespace crowdrig
