/*
 * Moves a window header in two steps: Park lifts it and SlideIn lowers it again from wherever it
 * then stands, so Park must run first.
 */
#include "game/ui/WindowHeaderSlide.h"

#include "engine/ui/RectTransform.h"
#include "game/ui/UiTweens.h"

namespace crowdrig {

namespace {
constexpr float SLIDE_SECONDS = 0.4f;
constexpr float TITLE_DELAY = 0.1f;
} // namespace

void WindowHeaderSlide::Park(RectTransform* header, RectTransform* title) {
    if (header != nullptr) {
        header->SetAnchoredPosition({header->AnchoredPosition().x, header->Height()});
    }
    if (title != nullptr) {
        // Relative, unlike the header's fixed height, so each Park needs one SlideIn to undo it.
        title->SetAnchoredPosition(title->AnchoredPosition() + Vec2(0, title->Height()));
    }
}

void WindowHeaderSlide::SlideIn(RectTransform* header, RectTransform* title, float slide) {
    if (header != nullptr) {
        const float y = header->AnchoredPosition().y;
        // A header parked at 200 ends at 60 with a slide of -0.7, and at 90 with -0.55.
        UiTweens::AnchoredY(*header, y + y * slide, SLIDE_SECONDS).SetEase(Ease::OutBack);
    }
    if (title != nullptr) {
        UiTweens::AnchoredY(*title, title->AnchoredPosition().y - title->Height(), SLIDE_SECONDS)
            .SetDelay(TITLE_DELAY)
            .SetEase(Ease::OutBack);
    }
}

} // namespace crowdrig
