#pragma once
#include "engine/math/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crowdrig {

/// One stretch of text with one look.
struct RichTextRun {
    std::string text;
    std::optional<Color> color; // none: the text's own colour
    bool bold = false;
    bool operator==(const RichTextRun&) const = default;
};

/// Splits text with <color=red>, <color=#RRGGBB[AA]> and <b> tags into runs. Tags it does not
/// know, and closing tags without an opening one, stay in the text as written.
std::vector<RichTextRun> ParseRichText(std::string_view text);

} // namespace crowdrig
