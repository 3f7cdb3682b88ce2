#pragma once
#include "engine/math/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace crowdrig {

class FontAtlas;

/// Text broken into lines at newlines and, with a wrap width, between words.
class TextLayout final {
public:
    struct Line {
        std::vector<uint32_t> codepoints;
        float width = 0; // pixels at the layout's size
    };

    /// `lineHeight` is the pixel height of one line; `wrapWidth` <= 0 wraps only at newlines.
    TextLayout(const FontAtlas& font, std::string_view utf8, float lineHeight, float wrapWidth = 0);

    const std::vector<Line>& Lines() const { return _lines; }
    /// Pixels per atlas pixel.
    float Scale() const { return _scale; }
    float LineHeight() const { return _lineHeight; }
    Vec2 Size() const;

    /// Code points of UTF-8 text; broken sequences read as U+FFFD.
    static std::vector<uint32_t> DecodeUtf8(std::string_view utf8);

private:
    float Advance(uint32_t codepoint) const;
    void AddParagraph(const std::vector<uint32_t>& text, float wrapWidth);

    const FontAtlas& _font;
    float _scale;
    float _lineHeight;
    std::vector<Line> _lines;
};

} // namespace crowdrig
