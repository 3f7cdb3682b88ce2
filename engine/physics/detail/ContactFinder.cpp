#include "engine/physics/detail/ContactFinder.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/detail/ProxyRegistry.h"
#include "engine/physics/detail/ShapeTests.h"
#include "engine/physics/detail/TransformChain.h"

#include <algorithm>
#include <array>
#include <bit>

namespace crowdrig::detail {

namespace {

/// Room for at least `count`, taken twice over when it grows, so that a slowly rising count
/// allocates now and then, not at every step.
template <class T> void KeepRoom(std::vector<T>& list, size_t count) {
    if (list.capacity() < count) {
        list.reserve(count * 2);
    }
}

uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (static_cast<uint64_t>(a) << 32) | b : (static_cast<uint64_t>(b) << 32) | a;
}

} // namespace

ContactFinder::ContactFinder(ProxyRegistry& registry, const LayerMatrix& layers,
                             const PhysicsSettings& settings)
    : _registry(registry), _layers(layers), _maxCellsPerCollider(settings.maxCellsPerCollider),
      _grid(settings.cellSize, settings.cellHeight) {}

void ContactFinder::Place(uint32_t slot) {
    ColliderProxy& p = _registry.Colliders()[slot];
    Vec3 position, scale;
    Quat rotation;
    if (slot >= _bases.size()) {
        _bases.resize(_registry.Colliders().capacity()); // a slot beyond the room kept ahead
    }
    PoseBasis& basis = _bases[slot];
    if (p.shapeDirty) {
        basis = PoseBasis{}; // a new collider in the slot, or new sizes: made again, whatever the pose
    }
    // Most colliders that moved only went forward (a running member, an enemy walking): their
    // shape keeps its turn and is only moved.
    if (TurnedWorldPose(p.collider->GetTransform(), basis, position, rotation, scale)) {
        p.collider->PlaceShape(position, rotation, scale, p.shape);
    } else {
        p.shape.MoveTo(position);
    }
    p.bounds = p.shape.Bounds();
    p.shapeDirty = false;
    p.placedVersion = Transform::LatestVersion();
    int32_t lo[3];
    int32_t hi[3];
    _grid.CellRange(p.bounds, lo, hi);
    const int64_t cells = static_cast<int64_t>(hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1);
    if (const bool big = cells > _maxCellsPerCollider; big != p.big) {
        SetBig(slot, big);
    }
    if (p.big) {
        _grid.Remove(slot);
    } else {
        _grid.Place(slot, p.body, p.layer, p.bounds, lo, hi);
    }
}

void ContactFinder::Remove(uint32_t slot) {
    _grid.Remove(slot);
    SetBig(slot, false);
}

void ContactFinder::KeepRoomFor(size_t colliders) {
    const size_t pairs = colliders * PAIRS_PER_COLLIDER;
    for (std::vector<uint64_t>* list :
         {&_triggerPairs, &_newTriggerPairs, &_contactPairs, &_newContactPairs}) {
        KeepRoom(*list, pairs);
    }
    KeepRoom(_events, pairs);
    KeepRoom(_cellEntries, colliders); // a cell holds each collider once at most
    if (_bases.size() < colliders) {
        _bases.resize(colliders); // by slot, so that placing takes nothing from the heap in play
    }
    _grid.KeepRoomFor(colliders);
}

void ContactFinder::SetBig(uint32_t slot, bool big) {
    ColliderProxy& p = _registry.Colliders()[slot];
    if (p.big == big) {
        return;
    }
    p.big = big;
    const auto at = std::lower_bound(_bigColliders.begin(), _bigColliders.end(), slot);
    if (big) {
        _bigColliders.insert(at, slot);
    } else {
        _bigColliders.erase(at);
    }
}

void ContactFinder::FindEvents() {
    FindPairs();
    DiffPairs();
}

void ContactFinder::FindPairs() {
    // The lists swap each step: each keeps the room of the other, so only a new high allocates.
    _newTriggerPairs.clear();
    _newTriggerPairs.reserve(_triggerPairs.capacity());
    _newContactPairs.clear();
    _newContactPairs.reserve(_contactPairs.capacity());
    const auto& cells = _grid.Cells();
    const auto& entries = _grid.Entries();
    for (const UniformGrid::Cell& cell : cells) {
        uint32_t cellLayers = 0;
        for (uint32_t e = cell.first; e != UniformGrid::NONE; e = entries[e].next) {
            cellLayers |= 1u << entries[e].layer;
        }
        // The cell's entries grouped by layer, leaving out the layers that meet none of the
        // others here: a member then tests the enemies beside it, not every member and corpse.
        _cellEntries.clear();
        std::array<uint32_t, LayerMatrix::LAYER_COUNT> runLayer;
        std::array<uint32_t, LayerMatrix::LAYER_COUNT + 1> runBegin;
        size_t runs = 0;
        for (uint32_t mask = cellLayers; mask != 0; mask &= mask - 1) {
            const auto layer = static_cast<uint32_t>(std::countr_zero(mask));
            if ((_layers.EventRow(static_cast<int>(layer)) & cellLayers) == 0) {
                continue;
            }
            runLayer[runs] = layer;
            runBegin[runs++] = static_cast<uint32_t>(_cellEntries.size());
            for (uint32_t e = cell.first; e != UniformGrid::NONE; e = entries[e].next) {
                if (entries[e].layer == layer) {
                    _cellEntries.push_back(e);
                }
            }
        }
        runBegin[runs] = static_cast<uint32_t>(_cellEntries.size());
        for (size_t r1 = 0; r1 < runs; ++r1) {
            const uint32_t row = _layers.EventRow(static_cast<int>(runLayer[r1]));
            for (size_t r2 = r1; r2 < runs; ++r2) {
                if (((row >> runLayer[r2]) & 1u) == 0) {
                    continue;
                }
                for (uint32_t i = runBegin[r1]; i < runBegin[r1 + 1]; ++i) {
                    const UniformGrid::Entry& ea = entries[_cellEntries[i]];
                    for (uint32_t j = r2 == r1 ? i + 1 : runBegin[r2]; j < runBegin[r2 + 1]; ++j) {
                        const UniformGrid::Entry& eb = entries[_cellEntries[j]];
                        // One owner: the parts of one body, or two static colliders (both without
                        // one). Both above their low cell on one axis: the pair is met in a lower cell.
                        if (ea.owner == eb.owner || (ea.aboveLow & eb.aboveLow) != 0 ||
                            !ea.bounds.Overlaps(eb.bounds)) {
                            continue;
                        }
                        TestPair(ea.id, eb.id);
                    }
                }
            }
        }
    }
    const std::vector<ColliderProxy>& colliders = _registry.Colliders();
    for (size_t i = 0; i < _bigColliders.size(); ++i) {
        const uint32_t big = _bigColliders[i];
        const ColliderProxy& pg = colliders[big];
        const uint32_t row = _layers.EventRow(static_cast<int>(pg.layer));
        if (row == 0) {
            continue; // a quiet layer's big collider pairs with nothing
        }
        for (uint32_t other = 0; other < colliders.size(); ++other) {
            const ColliderProxy& po = colliders[other];
            // The layer first: members standing on a big floor they never pair with cost one bit.
            if (((row >> po.layer) & 1u) == 0 || !po.alive || (po.big && other <= big) ||
                pg.body == po.body || !pg.bounds.Overlaps(po.bounds)) {
                continue;
            }
            TestPair(big, other);
        }
    }
    std::sort(_newTriggerPairs.begin(), _newTriggerPairs.end());
    std::sort(_newContactPairs.begin(), _newContactPairs.end());
}

void ContactFinder::TestPair(uint32_t a, uint32_t b) {
    const ColliderProxy& pa = _registry.Colliders()[a];
    const ColliderProxy& pb = _registry.Colliders()[b];
    if (!ShapesOverlap(pa.shape, pb.shape)) {
        return;
    }
    (pa.trigger || pb.trigger ? _newTriggerPairs : _newContactPairs).push_back(PairKey(a, b));
}

void ContactFinder::DiffPairs() {
    _events.clear();
    KeepRoom(_events, _triggerPairs.size() + _newTriggerPairs.size() + _newContactPairs.size());
    const std::vector<ColliderProxy>& colliders = _registry.Colliders();
    const auto emit = [&](EventKind kind, uint64_t key) {
        const auto a = static_cast<uint32_t>(key >> 32);
        const auto b = static_cast<uint32_t>(key & 0xffffffffu);
        _events.push_back({kind, a, b, colliders[a].generation, colliders[b].generation});
    };
    // Both lists are sorted: one merge walk finds what began and what ended.
    size_t i = 0;
    size_t j = 0;
    while (i < _newTriggerPairs.size() || j < _triggerPairs.size()) {
        if (j == _triggerPairs.size() ||
            (i < _newTriggerPairs.size() && _newTriggerPairs[i] < _triggerPairs[j])) {
            emit(EventKind::TriggerEnter, _newTriggerPairs[i++]);
        } else if (i == _newTriggerPairs.size() || _triggerPairs[j] < _newTriggerPairs[i]) {
            emit(EventKind::TriggerExit, _triggerPairs[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    i = 0;
    j = 0;
    while (i < _newContactPairs.size()) {
        while (j < _contactPairs.size() && _contactPairs[j] < _newContactPairs[i]) {
            ++j;
        }
        if (j == _contactPairs.size() || _contactPairs[j] != _newContactPairs[i]) {
            emit(EventKind::ContactBegin, _newContactPairs[i]);
        }
        ++i;
    }
    _triggerPairs.swap(_newTriggerPairs);
    _contactPairs.swap(_newContactPairs);
}

void ContactFinder::ForgetPairsOfDeadSlots() {
    const std::vector<ColliderProxy>& colliders = _registry.Colliders();
    const auto dead = [&](uint64_t key) {
        return !colliders[key >> 32].alive || !colliders[key & 0xffffffffu].alive;
    };
    _triggerPairs.erase(std::remove_if(_triggerPairs.begin(), _triggerPairs.end(), dead),
                        _triggerPairs.end());
    _contactPairs.erase(std::remove_if(_contactPairs.begin(), _contactPairs.end(), dead),
                        _contactPairs.end());
}

} // namespace crowdrig::detail
