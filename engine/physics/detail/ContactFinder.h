#pragma once
#include "engine/physics/detail/TransformChain.h"
#include "engine/physics/detail/UniformGrid.h"

#include <cstdint>
#include <vector>

namespace crowdrig {

class LayerMatrix;
struct PhysicsSettings;

namespace detail {

class ProxyRegistry;

enum class ContactEventKind : uint8_t { TriggerEnter, TriggerExit, ContactBegin };

/// Our broadphase: every live collider in a uniform grid, the trigger and contact pairs found in
/// it each step, and the enter, exit and contact-began events that differ from the step before.
/// The grid follows every placement at once, so queries and the step read it as it is.
class ContactFinder final {
public:
    using EventKind = ContactEventKind;
    struct Event {
        EventKind kind;
        uint32_t a;
        uint32_t b;
        uint32_t generationA;
        uint32_t generationB;
    };

    ContactFinder(ProxyRegistry& registry, const LayerMatrix& layers, const PhysicsSettings& settings);

    /// Places a collider's shape where its transform now is, with its current body and layer.
    void Place(uint32_t slot);
    /// Takes a removed collider out of the grid.
    void Remove(uint32_t slot);
    /// Makes room in the pair and event lists for the pairs this many colliders are likely to
    /// make, so that a crowd pressing into the enemies does not allocate in play.
    void KeepRoomFor(size_t colliders);
    /// Finds this step's pairs in the grid and the events that differ from the last step's.
    void FindEvents();
    /// Pairs of a removed collider are forgotten: its slot may come back as another collider.
    void ForgetPairsOfDeadSlots();
    const std::vector<Event>& Events() const { return _events; }

    const UniformGrid& Grid() const { return _grid; }
    /// Colliders covering too many cells for the grid, in slot order: tested against everything.
    const std::vector<uint32_t>& BigColliders() const { return _bigColliders; }

private:
    void FindPairs();
    /// Records the pair if the shapes overlap; the caller has checked their layers and bodies.
    void TestPair(uint32_t a, uint32_t b);
    void DiffPairs();
    void SetBig(uint32_t slot, bool big);

    ProxyRegistry& _registry;
    const LayerMatrix& _layers;
    int _maxCellsPerCollider;
    UniformGrid _grid;
    /// By slot, what each shape was last placed from; apart from the proxies, which every pass
    /// over the colliders walks.
    std::vector<PoseBasis> _bases;
    std::vector<uint32_t> _bigColliders;
    std::vector<uint64_t> _triggerPairs; // sorted, lower slot in the high half
    std::vector<uint64_t> _contactPairs;
    std::vector<uint64_t> _newTriggerPairs;
    std::vector<uint64_t> _newContactPairs;
    std::vector<Event> _events;
    std::vector<uint32_t> _cellEntries; // the cell being searched, its entries grouped by layer
    /// Room kept for this many pairs a collider: a big trigger area overlaps a few dozen members,
    /// most colliders touch nothing.
    static constexpr size_t PAIRS_PER_COLLIDER = 4;
};

} // namespace detail
} // namespace crowdrig
