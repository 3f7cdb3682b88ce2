#pragma once
#include "content/vehicle/PartSets.h"
#include "engine/core/WorldSystem.h"

namespace crowdrig {

/// The part sets loaded for one world, read by the build area's builder.
class PartSetsHolder final : public WorldSystem {
public:
    explicit PartSetsHolder(PartSets sets) : _sets(std::move(sets)) {}
    const PartSets& Sets() const { return _sets; }
    void SetSets(PartSets sets) { _sets = std::move(sets); }

private:
    PartSets _sets;
};

} // namespace crowdrig
