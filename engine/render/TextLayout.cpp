/*
 * Turns UTF-8 text into measured lines. The constructor decodes the bytes to code points, cuts
 * them at newlines and passes each paragraph on to be wrapped, which appends finished lines to one
 * shared list. Widths are summed from the font's advances times a scale fixed before the first
 * paragraph, so lines and total size come out in the same pixels.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/FontAtlas.h"

#include <algorithm>

namespace crowdrig {

TextLayout::TextLayout(const FontAtlas& font, std::string_view utf8, float lineHeight, float wrapWidth)
    : _font(font), _scale(lineHeight / font.LineHeight()), _lineHeight(lineHeight) {
    std::vector<uint32_t> paragraph;
    for (uint32_t cp : DecodeUtf8(utf8)) {
        if (cp == '\n') {
            AddParagraph(paragraph, wrapWidth);
            paragraph.clear();
        } else if (cp != '\r') {
            paragraph.push_back(cp);
        }
    }
    // Runs even with nothing gathered: empty text gives one empty line, and "a\n" gives two lines.
    AddParagraph(paragraph, wrapWidth);
}

Vec2 TextLayout::Size() const {
    float width = 0;
    for (const Line& line : _lines) {
        width = std::max(width, line.width);
    }
    return {width, _lineHeight * static_cast<float>(_lines.size())};
}

float TextLayout::Advance(uint32_t codepoint) const {
    return _font.Glyph(codepoint).advance * _scale;
}

void TextLayout::AddParagraph(const std::vector<uint32_t>& text, float wrapWidth) {
    Line line;
    size_t lineStart = 0;
    size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t cp = text[i];
        const float advance = Advance(cp);
        // A space never starts a break, so it may hang past the edge; `i > lineStart` leaves at
        // least one code point on each line, however narrow the box.
        if (wrapWidth > 0 && line.width + advance > wrapWidth && cp != ' ' && i > lineStart) {
            // With advances of 10 and a wrap width of 50, "abc def" overflows at 'e' (50 + 10):
            // "abc" is stored with width 30, "d" is carried down, and 'e' joins it below.
            if (lastSpace != SIZE_MAX && lastSpace >= lineStart) {
                // Break at the last space: the word moves down whole.
                Line head;
                head.codepoints.assign(text.begin() + static_cast<long>(lineStart),
                                       text.begin() + static_cast<long>(lastSpace));
                head.width = widthAtSpace;
                _lines.push_back(std::move(head));
                lineStart = lastSpace + 1;
                line.codepoints.assign(text.begin() + static_cast<long>(lineStart),
                                       text.begin() + static_cast<long>(i));
                line.width = 0;
                for (uint32_t c : line.codepoints) {
                    line.width += Advance(c);
                }
            } else {
                // One word wider than the box: break inside it.
                _lines.push_back(std::move(line));
                line = {};
                lineStart = i;
            }
            lastSpace = SIZE_MAX;
        }
        if (cp == ' ') {
            lastSpace = i;
            // Taken before the space is added, so a line broken here doesn't count it.
            widthAtSpace = line.width;
        }
        line.codepoints.push_back(cp);
        line.width += advance;
    }
    _lines.push_back(std::move(line));
}

std::vector<uint32_t> TextLayout::DecodeUtf8(std::string_view utf8) {
    std::vector<uint32_t> out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text gives one U+FFFD and ends decoding, which
        // keeps the loop below inside the view.
        if (extra > 0 && i + static_cast<size_t>(extra) >= utf8.size()) {
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Step over the lead byte alone, so the byte that broke the sequence is read afresh:
            // C3 41 gives U+FFFD, then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

} // namespace crowdrig
