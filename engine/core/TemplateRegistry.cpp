/*
 * Stores template builders in a list and maps each name to its one-based place in it.
 */
#include "engine/core/TemplateRegistry.h"

#include <cassert>

namespace crowdrig {

TemplateId TemplateRegistry::Register(std::string name, Builder builder) {
    assert(!Find(name) && "a template name is registered twice");
    _entries.push_back({name, std::move(builder)});
    // Taken after the push: the first template gets 1, which leaves 0 for none.
    const auto id = static_cast<uint32_t>(_entries.size());
    _byName.emplace(std::move(name), id);
    return TemplateId{id};
}

TemplateId TemplateRegistry::Find(std::string_view name) const {
    const auto it = _byName.find(std::string(name));
    return it == _byName.end() ? TemplateId{} : TemplateId{it->second};
}

} // namespace crowdrig
