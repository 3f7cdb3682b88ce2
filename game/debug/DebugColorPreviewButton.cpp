/*
 * Shows a colour on an image and writes its hex code on a label; either part may be absent.
 */
#include "game/debug/DebugColorPreviewButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace crowdrig {

namespace {

// Clamps to 0 to 1 before scaling, so a brighter colour cannot exceed two hex digits. A value of
// 0.5 gives 127.5, rounded to 128, or "80".
int Channel(float value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

void DebugColorPreviewButton::SetParts(Image* buttonImage, Text* hexLabel) {
    _buttonImage = buttonImage;
    _hexLabel = hexLabel;
}

std::string DebugColorPreviewButton::HexText(const Color& color) {
    // Zero padding keeps each channel two digits wide, so 10 becomes "0A" and the text stays six
    // characters long.
    return fmt::format("{:02X}{:02X}{:02X}", Channel(color.r), Channel(color.g), Channel(color.b));
}

void DebugColorPreviewButton::SetColor(const Color& color) {
    if (Image* image = _buttonImage.Get()) {
        image->SetColor(color);
    }
    if (Text* label = _hexLabel.Get()) {
        label->SetText(HexText(color));
    }
}

} // namespace crowdrig
