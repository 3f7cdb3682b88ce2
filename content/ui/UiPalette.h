/*
 * Compile-time colours that the window layouts draw from, so that a shade is changed in one place.
 * The go, blue and fail groups hold a top and a bottom colour for a vertical gradient and an
 * outline colour for the lettering on it; the gold group does the same with GOLD and GOLD_DEEP.
 */
#pragma once
#include "engine/math/Color.h"

namespace crowdrig {

/// The colours of the windows.
struct UiPalette final {
    static constexpr Color INK = Color::FromHex(0x1C1C1E);
    static constexpr Color INK_SOFT = Color::FromHex(0x8E8E93);
    static constexpr Color PANEL = COLOR_WHITE;
    // Written as red, green, blue and alpha: black at 18 % opacity.
    static constexpr Color SHADOW{0, 0, 0, 0.18f};
    static constexpr Color BACKDROP{0.05f, 0.07f, 0.12f, 0.55f};
    static constexpr Color GO_TOP = Color::FromHex(0x3EE06A);
    static constexpr Color GO_BOTTOM = Color::FromHex(0x28B84C);
    static constexpr Color GO_OUTLINE = Color::FromHex(0x1C7A34);
    static constexpr Color BLUE_TOP = Color::FromHex(0x2E9BFF);
    static constexpr Color BLUE_BOTTOM = Color::FromHex(0x0A6CDB);
    static constexpr Color BLUE_OUTLINE = Color::FromHex(0x064A99);
    static constexpr Color GOLD = Color::FromHex(0xFFD60A);
    static constexpr Color GOLD_DEEP = Color::FromHex(0xF5A300);
    static constexpr Color GOLD_OUTLINE = Color::FromHex(0x9A6300);
    static constexpr Color FAIL_TOP = Color::FromHex(0xFF6A5C);
    static constexpr Color FAIL_BOTTOM = Color::FromHex(0xE0352B);
    static constexpr Color FAIL_OUTLINE = Color::FromHex(0x8E1A14);
    static constexpr Color FIELD = Color::FromHex(0xF2F2F7);
};

} // namespace crowdrig
