#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace crowdrig {

enum class ImageShape { Rectangle, RoundedRectangle, Circle };

/// A solid, rounded or circular rectangle, or a sprite, tinted by its colour; it can be partly
/// filled (horizontally, vertically or radially clockwise from the top).
class Image final : public Graphic {
public:
    ImageShape Shape() const { return _shape; }
    void SetShape(ImageShape shape) { _shape = shape; }
    /// Corner radius of a rounded rectangle, in canvas units.
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float r) { _cornerRadius = r; }
    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(const Sprite& sprite) { _sprite = sprite; }
    ImageFill FillMethod() const { return _fill; }
    void SetFillMethod(ImageFill fill) { _fill = fill; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    void Draw(Painter2D& painter, float alpha) override;

private:
    ImageShape _shape = ImageShape::Rectangle;
    float _cornerRadius = 0;
    Sprite _sprite;
    ImageFill _fill = ImageFill::None;
    float _fillAmount = 1;
};

} // namespace crowdrig
