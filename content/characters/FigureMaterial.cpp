/*
 * Hands out one lit material per exact colour, alpha included, made on first request and kept in a
 * static map until exit.
 */
#include "content/characters/FigureMaterial.h"

#include "engine/render/Material.h"

#include <array>
#include <map>

namespace crowdrig {

std::shared_ptr<Material> FigureMaterial(Color color) {
    static std::map<std::array<float, 4>, std::shared_ptr<Material>> cache;
    auto [it, added] = cache.try_emplace({color.r, color.g, color.b, color.a});
    if (added) {
        it->second = std::make_shared<Material>(color);
    }
    return it->second;
}

} // namespace crowdrig
