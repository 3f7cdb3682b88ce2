/*
 * Bakes a TrueType file into a single-channel atlas with stb_truetype and answers glyph lookups
 * from it. Load reads the file, packs two sets of characters at BAKE_SIZE, then turns stb's
 * records into GlyphInfo and scales the font's line metrics to match. Glyph afterwards only reads
 * the two tables Load filled.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace crowdrig {
namespace {

// Symbols the game's texts use beyond Latin-1.
constexpr uint32_t EXTRA_CODEPOINTS[] = {0x2013, 0x2014, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,
                                         0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2713, 0x2715};

// Atlas pixels become 0..1 texture coordinates: with a 1024 atlas, x0 = 256 gives u0 = 0.25. The
// size is the difference of the two pen offsets.
GlyphInfo FromPacked(const stbtt_packedchar& c) {
    GlyphInfo g;
    const float inv = 1.0f / static_cast<float>(FontAtlas::ATLAS_SIZE);
    g.uv = {c.x0 * inv, c.y0 * inv, c.x1 * inv, c.y1 * inv};
    g.offset = {c.xoff, c.yoff};
    g.size = {c.xoff2 - c.xoff, c.yoff2 - c.yoff};
    g.advance = c.xadvance;
    return g;
}

} // namespace

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "font: cannot read " + file.string();
        return nullptr;
    }
    // stb keeps a pointer into these bytes, so they must outlive the packing and the metrics call
    // below.
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data.empty() ||
        stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) == 0) {
        error = "font: " + file.string() + " is not a TrueType font";
        return nullptr;
    }
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->_pixels.assign(static_cast<size_t>(ATLAS_SIZE) * ATLAS_SIZE, 0);

    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows. The 2 pixels of padding keep neighbouring glyphs from
    // bleeding into each other under linear filtering.
    stbtt_PackBegin(&pack, atlas->_pixels.data(), ATLAS_SIZE, ATLAS_SIZE, 0, 2, nullptr);
    stbtt_PackSetOversampling(&pack, 1, 1);
    // 224 characters starting at 32 cover codes 32 to 255.
    std::vector<stbtt_packedchar> latin(224);
    std::vector<int> extraPoints(std::begin(EXTRA_CODEPOINTS), std::end(EXTRA_CODEPOINTS));
    std::vector<stbtt_packedchar> extra(extraPoints.size());
    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = BAKE_SIZE;
    ranges[0].first_unicode_codepoint_in_range = 32;
    ranges[0].num_chars = 224;
    ranges[0].chardata_for_range = latin.data();
    ranges[1].font_size = BAKE_SIZE;
    // A non-null array makes stb take these listed code points instead of a consecutive run.
    ranges[1].array_of_unicode_codepoints = extraPoints.data();
    ranges[1].num_chars = static_cast<int>(extraPoints.size());
    ranges[1].chardata_for_range = extra.data();
    const int packed = stbtt_PackFontRanges(&pack, data.data(), 0, ranges, 2);
    stbtt_PackEnd(&pack);
    // Zero means at least one character found no room, and then the whole font is refused.
    if (packed == 0) {
        error = "font: " + file.string() + " does not fit the atlas";
        return nullptr;
    }

    // Slots 0 to 31 stay blank so that a code point is its own index.
    atlas->_latin.assign(256, GlyphInfo{});
    for (int i = 0; i < 224; ++i) {
        atlas->_latin[static_cast<size_t>(32 + i)] = FromPacked(latin[static_cast<size_t>(i)]);
    }
    for (size_t i = 0; i < extra.size(); ++i) {
        atlas->_extra.emplace_back(EXTRA_CODEPOINTS[i], FromPacked(extra[i]));
    }
    // Glyph finds these by binary search, which needs them in order.
    std::sort(atlas->_extra.begin(), atlas->_extra.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&info, BAKE_SIZE);
    atlas->_ascent = static_cast<float>(ascent) * scale;
    // stb gives the descent as negative below the baseline; LineHeight adds it, so it is flipped.
    atlas->_descent = static_cast<float>(-descent) * scale;
    atlas->_lineGap = static_cast<float>(lineGap) * scale;
    return atlas;
}

const GlyphInfo& FontAtlas::Glyph(uint32_t codepoint) const {
    if (codepoint < 256 && codepoint >= 32) {
        return _latin[codepoint];
    }
    const auto it = std::lower_bound(_extra.begin(), _extra.end(), codepoint,
                                     [](const auto& entry, uint32_t cp) { return entry.first < cp; });
    if (it != _extra.end() && it->first == codepoint) {
        return it->second;
    }
    return _latin['?'];
}

} // namespace crowdrig
