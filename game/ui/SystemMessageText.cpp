/*
 * Plays one message from start to finish without outside control. Creation hides it at zero alpha
 * and zero scale, then start launches a single tween sequence that ends by deactivating the
 * object.
 */
#include "game/ui/SystemMessageText.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UiTweens.h"

namespace crowdrig {

void SystemMessageText::OnCreate() {
    // A group wired in before creation wins; the lookup on the own object is the fallback.
    if (!_fadeGroup) {
        _fadeGroup = Owner().GetComponent<FadeGroup>();
    }
    if (FadeGroup* group = _fadeGroup.Get()) {
        group->SetAlpha(0);
    }
    if (RectTransform* rect = Owner().GetComponent<RectTransform>()) {
        rect->SetScale(Vec3(0));
    }
}

void SystemMessageText::OnStart() {
    FadeGroup* group = _fadeGroup.Get();
    RectTransform* rect = Owner().GetComponent<RectTransform>();
    if (group == nullptr || rect == nullptr) {
        return;
    }
    // The sequence ends about 2.6 s later (0.3 + 2 + 0.3), when the object may be gone, so the
    // callback holds a handle and tests it.
    const Handle<SceneObject> self = &Owner();
    TweenSystem::Of(GetWorld())
        .Sequence()
        .Append(UiTweens::Alpha(*group, 1, 0.3f).SetEase(Ease::Linear))
        .Join(UiTweens::Scale(*rect, 1, 0.3f).SetEase(Ease::OutBack))
        .AppendInterval(2)
        .Append(UiTweens::Alpha(*group, 0, 0.3f).SetEase(Ease::Linear))
        .OnComplete([self] {
            if (self) {
                self->SetActive(false);
            }
        });
}

void SystemMessageText::SetText(std::string_view text) {
    if (Text* t = _text.Get()) {
        t->SetText(text);
    }
}

} // namespace crowdrig
