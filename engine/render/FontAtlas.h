#pragma once
#include "engine/math/Math.h"
#include "engine/render/TextureId.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace crowdrig {

/// Where one glyph sits in the atlas and how it is placed on the baseline, at the baked size.
struct GlyphInfo {
    Vec4 uv{0};     // u0, v0, u1, v1 (v0 is the glyph's top)
    Vec2 offset{0}; // from the pen to the glyph's top-left corner, y down
    Vec2 size{0};   // pixels
    float advance = 0;
};

/// One font face rasterised once into a coverage atlas (Latin-1 and a few symbols).
class FontAtlas final {
public:
    static constexpr float BAKE_SIZE = 48.0f;
    static constexpr int ATLAS_SIZE = 1024;

    /// Reads and bakes a TrueType file; null with `error` set when it cannot.
    static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& file, std::string& error);

    /// The glyph for a code point, or the one for '?' when the atlas lacks it.
    const GlyphInfo& Glyph(uint32_t codepoint) const;
    /// Baseline to top and to bottom (positive), and the line advance, at BAKE_SIZE.
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    float LineHeight() const { return _ascent + _descent + _lineGap; }

    int Width() const { return ATLAS_SIZE; }
    int Height() const { return ATLAS_SIZE; }
    /// Coverage rows, top row first.
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    TextureId Texture() const { return _texture; }
    void SetTexture(TextureId texture) { _texture = texture; }

private:
    FontAtlas() = default;
    std::vector<uint8_t> _pixels;
    std::vector<GlyphInfo> _latin;                      // code points 0..255
    std::vector<std::pair<uint32_t, GlyphInfo>> _extra; // sorted by code point
    float _ascent = 0;
    float _descent = 0;
    float _lineGap = 0;
    TextureId _texture;
};

} // namespace crowdrig
