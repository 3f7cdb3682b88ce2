/*
 * Assembles UI objects for the window layouts from a few small steps. Node and Fill create a
 * placed object on the UI layer, Box and Label put an image or a text on it, and the gradient,
 * shadow, icon, caption and button builders are composed from those. The objects join the scene at
 * once, and the returned reference lets the caller go on adjusting what was just built. Siblings
 * are added back to front, so the order of the calls decides what covers what.
 */
#include "content/ui/UiBuilder.h"

#include "content/ui/UiIcons.h"
#include "content/ui/UiPalette.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/GradientEffect.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LayerNo.h"
#include "game/ui/FunctionalButton.h"

namespace crowdrig {

// The anchor plays no part, so the result is an offset from the same anchor as `pos`. For pivot
// (0.5, 1), pos (0, -420) and size (880, 124) it is (0, -420 - 0.5 * 124) = (0, -482).
Vec2 PlacementCentre(Vec2 pivot, Vec2 pos, Vec2 size) {
    return pos + (Vec2(0.5f) - pivot) * size;
}

SceneObject& UiBuilder::Node(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos,
                             Vec2 size) {
    SceneObject& o = _world.CreateObject(name, &parent);
    o.SetLayer(LayerNo::UI);
    o.AddComponent<RectTransform>().Place(anchor, pivot, pos, size);
    return o;
}

SceneObject& UiBuilder::Fill(SceneObject& parent, const char* name) {
    SceneObject& o = _world.CreateObject(name, &parent);
    o.SetLayer(LayerNo::UI);
    o.AddComponent<RectTransform>().Stretch();
    return o;
}

Image& UiBuilder::Box(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                      Color color, float radius) {
    Image& image = Node(parent, name, anchor, pivot, pos, size).AddComponent<Image>();
    image.SetColor(color);
    // Decoration must not take the touch meant for the button it sits on, so a box that should
    // react to touch has to have this switched on again.
    image.SetTouchTarget(false);
    if (radius > 0) {
        image.SetShape(ImageShape::RoundedRectangle);
        image.SetCornerRadius(radius);
    }
    return image;
}

Image& UiBuilder::GradientBox(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos,
                              Vec2 size, Color top, Color bottom, float radius) {
    // The box itself is white so that the visible colour comes from the gradient alone.
    Image& image = Box(parent, name, anchor, pivot, pos, size, COLOR_WHITE, radius);
    GradientEffect& gradient = image.Owner().AddComponent<GradientEffect>();
    gradient.SetTop(top);
    gradient.SetBottom(bottom);
    return image;
}

Image& UiBuilder::Shadow(SceneObject& parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size, float radius,
                         float drop) {
    const Vec2 grow{10, 10};
    // Growing a box about its pivot would shift it, so the position is corrected to add 5 units on
    // each side. With pivot (0.5, 1) the top edge moves up by 0.5 * 10 = 5 and the extra height of
    // 10 puts the other 5 below. Only then does `drop` lower the whole shadow. The corner radius
    // grows by the same 5 to stay parallel to the box.
    const Vec2 centred = pos + (pivot - Vec2(0.5f)) * grow + Vec2(0, -drop);
    return Box(parent, "Shadow", anchor, pivot, centred, size + grow, UiPalette::SHADOW, radius + 5);
}

Text& UiBuilder::Label(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                       std::string_view text, float fontSize, Color color, bool bold, HAlign align) {
    Text& label = Node(parent, name, anchor, pivot, pos, size).AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetBold(bold);
    label.SetAlignment(align, VAlign::Middle);
    label.SetTouchTarget(false);
    return label;
}

Text& UiBuilder::Caption(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                         std::string_view text, float fontSize, Color color, Color outline,
                         float outlineWidth) {
    Text& label = Label(parent, name, anchor, pivot, pos, size, text, fontSize, color, true);
    label.SetOutline(outlineWidth, outline);
    return label;
}

Image& UiBuilder::Icon(SceneObject& parent, const char* name, UiIcon icon, Vec2 anchor, Vec2 pivot, Vec2 pos,
                       Vec2 size, Color tint) {
    Image& image = Box(parent, name, anchor, pivot, pos, size, tint);
    const Sprite sprite = UiIcons::Of(_world).Get(icon);
    // There is no picture when the world has no renderer to make textures. The coin then becomes a
    // gold disc, whatever `tint` was asked for, and other icons turn invisible but keep their
    // object and size, so layouts can still find and move them.
    if (sprite) {
        image.SetSprite(sprite);
    } else if (icon == UiIcon::Coin) {
        image.SetShape(ImageShape::Circle);
        image.SetColor(UiPalette::GOLD);
    } else {
        image.SetColor(tint.WithAlpha(0)); // no texture (a bare test world): nothing to show
    }
    return image;
}

FunctionalButton& UiBuilder::CallToAction(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pos,
                                          Vec2 size, std::string_view caption, float fontSize, Color top,
                                          Color bottom, Color outline) {
    const Vec2 centre{0.5f, 0.5f};
    SceneObject& button = Node(parent, name, anchor, centre, pos, size);
    Image& hit = button.AddComponent<Image>();
    // Invisible, but it covers the whole button and is the one image here on which touch is not
    // switched off.
    hit.SetColor(COLOR_CLEAR);
    FadeGroup& group = button.AddComponent<FadeGroup>();
    Button& clickable = button.AddComponent<Button>();

    // Half the height turns the box into a pill. For a size of 600 × 160 the radius is 80, the
    // straight part is 440 wide and the sheen starts at x = -(300 - 80 - 30) = -190.
    const float radius = size.y * 0.5f;
    // Back to front: shadow, lip, face. At a height of 160 the face ends at y = -80, the lip at
    // -92 and the shadow at -103, so 12 units of lip show under the face and 11 of shadow under
    // the lip.
    Shadow(button, centre, centre, {0, -10}, size, radius, 8);
    Box(button, "Lip", centre, centre, {0, -12}, size, outline, radius);
    Image& face = GradientBox(button, "Face", centre, centre, {0, 0}, size, top, bottom, radius);
    face.Owner().AddComponent<RectMask>();
    // A glossy band across the upper half of the face.
    Box(face.Owner(), "Gloss", {0.5f, 1}, {0.5f, 1}, {0, -10}, {size.x - radius, size.y * 0.34f},
        COLOR_WHITE.WithAlpha(0.22f), size.y * 0.17f);
    // The sheen sweeps over the straight part of the pill only, so the clip never shows at the caps.
    Image& shine = Icon(face.Owner(), "Shine", UiIcon::Shine, centre, centre,
                        {-(size.x * 0.5f - radius - 30), 0}, {80, size.y * 1.3f});
    shine.Rect()->SetRotationDegrees(-20);
    Caption(face.Owner(), "Label", centre, centre, {0, 4}, size, caption, fontSize, COLOR_WHITE, outline, 4);
    // Side icons, hidden until a layout gives them a picture.
    Image& left = Box(face.Owner(), "LeftIcon", centre, centre, {-size.x * 0.31f, 2},
                      {size.y * 0.58f, size.y * 0.58f}, COLOR_WHITE);
    Image& right = Box(face.Owner(), "RightIcon", centre, centre, {size.x * 0.31f, 2},
                       {size.y * 0.58f, size.y * 0.58f}, COLOR_WHITE);

    FunctionalButton& functional = button.AddComponent<FunctionalButton>();
    functional.SetButtonImage(&face);
    functional.SetButtonFadeGroup(&group);
    functional.SetShineRect(shine.Rect());
    functional.SetSideImages(&left, &right);
    // The listeners hold a handle and test it on each event, instead of keeping a bare reference
    // to a component that might be gone by then.
    Handle<FunctionalButton> h = &functional;
    clickable.PressEvent().AddListener([h] {
        if (h) {
            h->OnPointerDown();
        }
    });
    clickable.ReleaseEvent().AddListener([h] {
        if (h) {
            h->OnPointerUp();
        }
    });
    // Comes last, once the image, fade group, sheen and side images have been handed over.
    functional.ApplySettings();
    return functional;
}

FunctionalButton& UiBuilder::CallToAction(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pos,
                                          Vec2 size, std::string_view caption, float fontSize, Color top,
                                          Color bottom, Color outline, UiIcon icon, bool iconRight) {
    FunctionalButton& button =
        CallToAction(parent, name, anchor, pos, size, caption, fontSize, top, bottom, outline);
    // These lookups rely on the child names given in the other overload and use the results
    // unchecked, so "Face", "LeftIcon", "RightIcon" and "Label" must be changed in both places
    // together.
    SceneObject& face = *button.Owner().FindChild("Face");
    Image* side = face.FindChild(iconRight ? "RightIcon" : "LeftIcon")->GetComponent<Image>();
    const Sprite picture = UiIcons::Of(_world).Get(icon);
    side->SetSprite(picture);
    // A dark copy just below, as the word has its outline.
    const Vec2 at = side->Rect()->AnchoredPosition();
    // The shade is a square with the side of the icon, tinted with the outline colour and set 6
    // units lower.
    Image& shade = Box(face, "IconShade", {0.5f, 0.5f}, {0.5f, 0.5f}, at + Vec2(0, -6),
                       side->Rect()->Rect().width * Vec2(1), outline);
    shade.SetSprite(picture);
    // Box added the shade after the icon, where it would cover it. Taking over the icon's index
    // puts it behind, leaving only the lower edge visible.
    shade.Owner().SetSiblingIndex(side->Owner().SiblingIndex());
    // The word moves over to share the face with the icon.
    RectTransform* label = face.FindChild("Label")->GetComponent<RectTransform>();
    // The shift goes away from the icon by a quarter of the height: on a button 160 high with the
    // icon on the right, the word moves to x = -40. The y of 4 is the one the label was built
    // with.
    label->SetAnchoredPosition({iconRight ? -size.y * 0.25f : size.y * 0.25f, 4});
    // Needed a second time, because the first run inside the other overload came before the side
    // image had its picture.
    button.ApplySettings();
    return button;
}

Button& UiBuilder::IconButton(SceneObject& parent, const char* name, UiIcon icon, Vec2 anchor, Vec2 pivot,
                              Vec2 pos, float size, Color face, Color iconTint, bool round) {
    SceneObject& button = Node(parent, name, anchor, pivot, pos, {size, size});
    Image& hit = button.AddComponent<Image>();
    hit.SetColor(COLOR_CLEAR);
    button.AddComponent<FadeGroup>();
    Button& clickable = button.AddComponent<Button>();
    const Vec2 centre{0.5f, 0.5f};
    // A square button of 100 gets corners of 28. A round one gets 50, and its shadow of 110 then
    // has a radius of 55, which makes the shadow a full circle too.
    const float radius = round ? size * 0.5f : size * 0.28f;
    Shadow(button, centre, centre, {0, -6}, {size, size}, radius, 8);
    Image& body = Box(button, "Face", centre, centre, {0, 0}, {size, size}, face, radius);
    if (round) {
        // Replaces the rounded rectangle that Box chose because the radius was above zero.
        body.SetShape(ImageShape::Circle);
    }
    Icon(body.Owner(), "Icon", icon, centre, centre, {0, 0}, {size * 0.62f, size * 0.62f}, iconTint);

    FunctionalButton& squash = button.AddComponent<FunctionalButton>();
    // Only the press animation is wanted here, as this button has no sheen or side images to hand
    // over.
    squash.SetSettings({.enableScaleAnimation = false, .enablePressAnimation = true, .enableShine = false});
    Handle<FunctionalButton> h = &squash;
    clickable.PressEvent().AddListener([h] {
        if (h) {
            h->OnPointerDown();
        }
    });
    clickable.ReleaseEvent().AddListener([h] {
        if (h) {
            h->OnPointerUp();
        }
    });
    return clickable;
}

} // namespace crowdrig
