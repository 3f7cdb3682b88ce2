/*
 * Turns a material's named numbers, keywords and queue into the RenderState used for a draw.
 * ApplyBlendMode writes a preset through the ordinary setters, and Resolve later reads those same
 * names back, so a property set by hand afterwards overrides the preset. Resolve caches its
 * result, and the setters for the values it reads drop that cache.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace crowdrig {
namespace {

// Relies on BlendFactor running from 0 to 10 without gaps: 10 casts to OneMinusSrcAlpha, while -1
// or 11 gives the fallback.
BlendFactor FactorFrom(int value, BlendFactor fallback) {
    if (value < 0 || value > static_cast<int>(BlendFactor::OneMinusSrcAlpha)) {
        return fallback;
    }
    return static_cast<BlendFactor>(value);
}

} // namespace

float Material::GetFloat(std::string_view name, float fallback) const {
    const auto it = _floats.find(name);
    return it == _floats.end() ? fallback : it->second;
}

int Material::GetInt(std::string_view name, int fallback) const {
    const auto it = _ints.find(name);
    return it == _ints.end() ? fallback : it->second;
}

// Leaves the cached state alone, because Resolve reads no tags.
void Material::SetOverrideTag(std::string_view tag, std::string_view value) {
    if (value.empty()) {
        _tags.erase(std::string(tag));
    } else {
        _tags[std::string(tag)] = std::string(value);
    }
}

std::string Material::GetTag(std::string_view tag) const {
    const auto it = _tags.find(tag);
    return it == _tags.end() ? std::string() : it->second;
}

void Material::ApplyBlendMode(BlendMode mode) {
    struct Row {
        const char* renderType;
        int src, dst, zWrite;
        bool alphaTest, alphaBlend, premultiply;
        int queue;
    };
    // Indexed by BlendMode's value, so rows must keep the enum's order.
    static constexpr Row ROWS[] = {
        {"", 1, 0, 1, false, false, false, -1},                                      // Opaque
        {"TransparentCutout", 1, 0, 1, true, false, false, RENDER_QUEUE_ALPHA_TEST}, // Cutout
        {"Transparent", 5, 10, 0, false, true, false, RENDER_QUEUE_TRANSPARENT},     // Fade
        {"Transparent", 1, 10, 0, false, false, true, RENDER_QUEUE_TRANSPARENT},     // Transparent
    };
    SetFloat("_Mode", static_cast<float>(mode));
    const Row& row = ROWS[static_cast<int>(mode)];
    SetOverrideTag("RenderType", row.renderType);
    SetInt("_SrcBlend", row.src);
    SetInt("_DstBlend", row.dst);
    SetInt("_ZWrite", row.zWrite);
    // Switches off as well as on, so going from Cutout to Fade leaves no alpha test behind.
    const auto keyword = [this](const char* name, bool on) {
        if (on) {
            EnableKeyword(name);
        } else {
            DisableKeyword(name);
        }
    };
    keyword("_ALPHATEST_ON", row.alphaTest);
    keyword("_ALPHABLEND_ON", row.alphaBlend);
    keyword("_ALPHAPREMULTIPLY_ON", row.premultiply);
    SetRenderQueue(row.queue);
}

RenderState Material::Resolve() const {
    RenderState s;
    s.src = FactorFrom(GetInt("_SrcBlend", 1), BlendFactor::One);
    s.dst = FactorFrom(GetInt("_DstBlend", 0), BlendFactor::Zero);
    s.zWrite = GetInt("_ZWrite", 1) != 0;
    s.alphaTest = IsKeywordEnabled("_ALPHATEST_ON");
    s.alphaCutoff = GetFloat("_Cutoff", 0.5f);
    s.premultiply = IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
    s.cullBack = GetInt("_Cull", 2) != 0;
    // A negative queue becomes 2000, so Opaque's -1 draws with the geometry; Fade's 3000 exceeds
    // 2500 and is sorted back to front.
    s.queue = _renderQueue >= 0 ? _renderQueue : RENDER_QUEUE_GEOMETRY;
    _resolved = s;
    return s;
}

} // namespace crowdrig
