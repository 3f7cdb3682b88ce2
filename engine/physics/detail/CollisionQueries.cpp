/*
 * Answers ray casts and sphere overlaps by testing the big colliders from their list and the
 * others from the contact finder's grid cells. Each query takes a new stamp, filters candidates by
 * liveness, layer and trigger flag, and stamps those it tests. The stamps live in the registry's
 * shared proxies, so queries must run one after another, neither nested nor in parallel.
 */
#include "engine/physics/detail/CollisionQueries.h"

#include "engine/physics/detail/ContactFinder.h"
#include "engine/physics/detail/ProxyRegistry.h"
#include "engine/physics/detail/ShapeTests.h"

#include <algorithm>
#include <cmath>

namespace crowdrig::detail {

namespace {

WorldShape Sphere(const Vec3& center, float radius) {
    WorldShape sphere;
    sphere.kind = ShapeKind::Sphere;
    sphere.center = center;
    sphere.radius = radius;
    return sphere;
}

} // namespace

CollisionQueries::CollisionQueries(ProxyRegistry& registry, const ContactFinder& contacts)
    : _registry(registry), _contacts(contacts) {}

void CollisionQueries::NewQuery() {
    // Stamps tell a collider already tested by this query (it may sit in several cells).
    if (++_queryStamp == 0) {
        // After the counter wraps, stamps left by old queries could match new ones and hide
        // colliders. Clearing them to 0 and restarting at 1 rules that out.
        for (ColliderProxy& p : _registry.Colliders()) {
            p.queryStamp = 0;
        }
        _queryStamp = 1;
    }
}

bool CollisionQueries::QueryAccepts(const ColliderProxy& p, uint32_t layerMask, bool includeTriggers) const {
    // Bit n of the mask admits layer n: a mask of 5 accepts layers 0 and 2.
    return p.alive && ((layerMask >> p.layer) & 1u) != 0 && (includeTriggers || !p.trigger) &&
           p.queryStamp != _queryStamp;
}

bool CollisionQueries::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                               uint32_t layerMask, RaycastHit& hit, bool includeTriggers) {
    const float length = glm::length(direction);
    // Written as a negation so that a NaN distance is refused along with negative ones. On every
    // false return `hit` keeps its old contents.
    if (length < 1e-9f || !(maxDistance >= 0)) {
        return false;
    }
    const Vec3 dir = direction / length;
    NewQuery();
    std::vector<ColliderProxy>& colliders = _registry.Colliders();
    const UniformGrid& grid = _contacts.Grid();
    float best = maxDistance;
    uint32_t bestSlot = NO_SLOT;
    Vec3 bestNormal{0};
    const auto test = [&](uint32_t slot) {
        ColliderProxy& p = colliders[slot];
        if (!QueryAccepts(p, layerMask, includeTriggers)) {
            return;
        }
        p.queryStamp = _queryStamp;
        float t = 0;
        Vec3 normal;
        // `best` is both the search limit and the nearest distance so far. Until something is hit,
        // a result equal to the limit still counts; afterwards only a strictly nearer one replaces
        // it.
        if (RayHitsShape(p.shape, origin, dir, best, t, normal) && (bestSlot == NO_SLOT || t < best)) {
            best = t;
            bestSlot = slot;
            bestNormal = normal;
        }
    };
    // Big colliders are not in the grid. Testing them first may shorten `best`, which then
    // shortens the walk through the cells.
    for (uint32_t slot : _contacts.BigColliders()) {
        test(slot);
    }
    if (!grid.Empty()) {
        // Clip the ray to the bounds of the grid's contents, then walk its cells in order.
        const Aabb& bounds = grid.ContentBounds();
        float t0 = 0;
        float t1 = best;
        bool inside = true;
        for (int i = 0; i < 3 && inside; ++i) {
            // A ray parallel to these two planes never crosses them, so it is either between them
            // for its whole length or misses.
            if (std::abs(dir[i]) < 1e-12f) {
                inside = origin[i] >= bounds.min[i] && origin[i] <= bounds.max[i];
                continue;
            }
            float a = (bounds.min[i] - origin[i]) / dir[i];
            float b = (bounds.max[i] - origin[i]) / dir[i];
            // A ray running towards negative coordinates meets the max plane first.
            if (a > b) {
                std::swap(a, b);
            }
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
            inside = t0 <= t1;
        }
        if (inside) {
            const Vec3 start = origin + dir * t0;
            int32_t c[3];
            int32_t step[3];
            float next[3];
            float delta[3];
            for (int i = 0; i < 3; ++i) {
                c[i] = grid.CellCoord(start, i);
                const float cell = grid.CellExtent(i);
                if (dir[i] > 0) {
                    step[i] = 1;
                    // `next` is measured from the ray's origin, hence the added t0. With the next
                    // cell 1 unit ahead, dir 0.5 and cells 2 wide, the crossing is at t0 + 2 and
                    // later ones follow every 4.
                    next[i] = t0 + (grid.CellStart(i, c[i] + 1) - start[i]) / dir[i];
                    delta[i] = cell / dir[i];
                } else if (dir[i] < 0) {
                    step[i] = -1;
                    // Going down, the cell is left through its own low side.
                    next[i] = t0 + (grid.CellStart(i, c[i]) - start[i]) / dir[i];
                    delta[i] = -cell / dir[i];
                } else {
                    step[i] = 0;
                    // An infinite crossing keeps this axis from being chosen for a step.
                    next[i] = INFINITY;
                    delta[i] = INFINITY;
                }
            }
            float cellEnter = t0;
            const auto& entries = grid.Entries();
            // Cells come in order of distance, so once the next one is entered beyond `best`
            // nothing in it can be nearer: a hit at 4 ends the walk before a cell entered at 5.
            while (cellEnter <= std::min(best, t1)) {
                const uint32_t index = grid.Find(c[0], c[1], c[2]);
                if (index != UniformGrid::NONE) {
                    for (uint32_t e = grid.Cells()[index].first; e != UniformGrid::NONE;
                         e = entries[e].next) {
                        test(entries[e].id);
                    }
                }
                // Steps over the nearest boundary; on a tie the later axis goes first.
                const int axis =
                    next[0] < next[1] ? (next[0] < next[2] ? 0 : 2) : (next[1] < next[2] ? 1 : 2);
                cellEnter = next[axis];
                next[axis] += delta[axis];
                c[axis] += step[axis];
            }
        }
    }
    if (bestSlot == NO_SLOT) {
        return false;
    }
    hit.collider = colliders[bestSlot].collider;
    hit.distance = best;
    hit.point = origin + dir * best;
    hit.normal = bestNormal;
    return true;
}

template <typename Test> bool CollisionQueries::VisitSphereCandidates(const Aabb& bounds, Test&& test) {
    for (size_t i = 0; i < _contacts.BigColliders().size(); ++i) {
        if (test(_contacts.BigColliders()[i])) {
            return true;
        }
    }
    // `aboveLow` can be ignored because the callers' stamps already drop a collider met again in
    // another cell.
    return _contacts.Grid().VisitCells(
        bounds, [&](const UniformGrid::Entry& entry, uint8_t /*aboveLow*/) { return test(entry.id); });
}

size_t CollisionQueries::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                       std::vector<Collider*>& out, bool includeTriggers) {
    out.clear();
    NewQuery();
    std::vector<ColliderProxy>& colliders = _registry.Colliders();
    const WorldShape sphere = Sphere(center, radius);
    const Aabb bounds = sphere.Bounds();
    VisitSphereCandidates(bounds, [&](uint32_t slot) {
        ColliderProxy& p = colliders[slot];
        if (!QueryAccepts(p, layerMask, includeTriggers)) {
            return false;
        }
        // Stamped before the shape test, so that a miss is not tested again either.
        p.queryStamp = _queryStamp;
        if (p.bounds.Overlaps(bounds) && ShapesOverlap(p.shape, sphere)) {
            out.push_back(p.collider);
        }
        // False keeps the visit going until all candidates are gathered.
        return false;
    });
    return out.size();
}

bool CollisionQueries::CheckSphere(const Vec3& center, float radius, uint32_t layerMask,
                                   bool includeTriggers) {
    NewQuery();
    std::vector<ColliderProxy>& colliders = _registry.Colliders();
    const WorldShape sphere = Sphere(center, radius);
    const Aabb bounds = sphere.Bounds();
    // The first overlap returns true and ends the visit.
    return VisitSphereCandidates(bounds, [&](uint32_t slot) {
        ColliderProxy& p = colliders[slot];
        if (!QueryAccepts(p, layerMask, includeTriggers)) {
            return false;
        }
        p.queryStamp = _queryStamp;
        return p.bounds.Overlaps(bounds) && ShapesOverlap(p.shape, sphere);
    });
}

} // namespace crowdrig::detail
