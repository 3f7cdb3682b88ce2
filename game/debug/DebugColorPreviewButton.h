#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"

#include <string>

namespace crowdrig {

class Image;
class Text;

/// A swatch with the colour's hex code under it.
class DebugColorPreviewButton final : public Component {
public:
    void SetParts(Image* buttonImage, Text* hexLabel);
    /// The swatch takes the colour; the label reads its RGB as six upper-case hex digits.
    void SetColor(const Color& color);
    /// "FF0000" for pure red; alpha is left out.
    static std::string HexText(const Color& color);

private:
    Handle<Image> _buttonImage;
    Handle<Text> _hexLabel;
};

} // namespace crowdrig
