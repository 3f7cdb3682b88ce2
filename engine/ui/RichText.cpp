/*
 * Turns marked-up text into styled runs in one pass from left to right. Plain characters gather in
 * a buffer; an accepted tag first closes that buffer under the look in force so far, and only then
 * changes the colour stack or the bold depth. Neighbouring runs with the same look are merged, and
 * a '<' that begins no accepted tag is copied like any other character.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace crowdrig {
namespace {

// Tries the names first, matching case exactly, then '#' with six or eight hex digits. An empty
// result makes the caller keep the whole tag as visible text.
std::optional<Color> ParseColor(std::string_view name) {
    static const std::array<std::pair<std::string_view, uint32_t>, 10> NAMED{{{"red", 0xFF0000},
                                                                              {"green", 0x00FF00},
                                                                              {"blue", 0x0000FF},
                                                                              {"yellow", 0xFFFF00},
                                                                              {"white", 0xFFFFFF},
                                                                              {"black", 0x000000},
                                                                              {"orange", 0xFFA500},
                                                                              {"cyan", 0x00FFFF},
                                                                              {"grey", 0x808080},
                                                                              {"gray", 0x808080}}};
    for (const auto& [n, rgb] : NAMED) {
        if (n == name) {
            return Color::FromHex(rgb);
        }
    }
    // Checking the length first also keeps name[0] from being read on an empty name.
    if (name.size() != 7 && name.size() != 9) {
        return std::nullopt;
    }
    if (name[0] != '#') {
        return std::nullopt;
    }
    // strtoul accepts signs and spaces and stops quietly at a bad character, so every digit is
    // checked beforehand.
    for (char c : name.substr(1)) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
    }
    // A string_view need not end in a null character, which strtoul relies on, hence the copy.
    const std::string digits(name.substr(1));
    const auto value = static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
    if (name.size() == 7) {
        return Color::FromHex(value);
    }
    // With eight digits the lowest byte is alpha: #FF000080 gives colour 0xFF0000 and alpha 128 /
    // 255, about 0.5.
    return Color::FromHex(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
}

} // namespace

std::vector<RichTextRun> ParseRichText(std::string_view text) {
    std::vector<RichTextRun> runs;
    // A stack, so that closing an inner colour brings back the one around it.
    std::vector<Color> colors;
    int boldDepth = 0;
    std::string current;
    // Must run before a tag changes colors or boldDepth, because the buffered text belongs to the
    // old look. An empty buffer adds no run, so "<b>a</b><b>b</b>" ends as the single bold run
    // "ab".
    auto flush = [&] {
        if (!current.empty()) {
            RichTextRun run{std::move(current), std::nullopt, boldDepth > 0};
            if (!colors.empty()) {
                run.color = colors.back();
            }
            if (!runs.empty() && runs.back().color == run.color && runs.back().bold == run.bold) {
                runs.back().text += run.text;
            } else {
                runs.push_back(std::move(run));
            }
            // A moved-from string has unspecified contents, so it is emptied explicitly before
            // reuse.
            current.clear();
        }
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag.starts_with("color=")) {
                    if (auto c = ParseColor(tag.substr(6))) {
                        flush();
                        colors.push_back(*c);
                    } else {
                        known = false;
                    }
                } else if (tag == "/color" && !colors.empty()) {
                    flush();
                    colors.pop_back();
                } else if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b" && boldDepth > 0) {
                    flush();
                    --boldDepth;
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // After a rejected tag only the '<' is consumed, so a tag right behind it still counts:
        // "<<b>x" gives a plain "<" and a bold "x".
        current += text[i];
        ++i;
    }
    // Tags left open stay in force up to the end of the text.
    flush();
    return runs;
}

} // namespace crowdrig
