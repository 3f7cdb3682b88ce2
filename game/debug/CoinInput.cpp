/*
 * Turns typed text into a coin count by trimming blanks, dropping a leading plus and requiring the
 * rest to be one whole number.
 */
#include "game/debug/CoinInput.h"

#include <charconv>

namespace crowdrig {

std::optional<int32_t> ParseCoinInput(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
    // std::from_chars takes a minus sign but no plus, so the plus is removed here. In "+-5" it is
    // kept, which makes the parse fail.
    if (text.front() == '+' && text.size() > 1 && text[1] != '-') {
        text.remove_prefix(1);
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12a" stops before the end of the text, and 2147483648 is out of range for 32 bits; both
    // give none.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

} // namespace crowdrig
