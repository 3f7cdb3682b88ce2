/*
 * Films a turntable of skin models into a texture. Creation makes the render target, gives it to
 * the camera, which stays off until SetRender(true), and builds an endless turning tween that
 * SetSkinModel plays or rewinds. The models are the children of two sets, and a skin's index is
 * its child position in its set.
 */
#include "game/shop/SkinPreview.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Logger.h"

#include <fmt/format.h>

namespace crowdrig {

namespace {

void DeactivateChildren(const Handle<SceneObject>& parent) {
    if (SceneObject* p = parent.Get()) {
        for (SceneObject* child : p->Children()) {
            child->SetActive(false);
        }
    }
}

} // namespace

void SkinPreview::OnCreate() {
    // A headless world has no renderer: the preview then simply has no picture.
    if (RenderSystem* render = GetWorld().GetSystem<RenderSystem>()) {
        _previewTexture = render->CreateRenderTarget(TEXTURE_SIZE, TEXTURE_SIZE);
    }
    if (Camera* camera = _renderCamera.Get()) {
        camera->SetTargetTexture(_previewTexture);
        camera->SetEnabled(false);
    }
    HideAll();
    if (SceneObject* models = _models.Get()) {
        Transform& t = models->GetTransform();
        // One loop is a full turn at constant speed: a turntable resting at y = 30 goes to 390 in
        // 4 seconds. Both are the same angle, so the restart shows no jump.
        _modelRotateTween =
            TweenSystem::Of(GetWorld())
                .RotateLocal(t, t.LocalEulerAngles() + Vec3(0, 360, 0), TURN_SECONDS, RotateMode::Beyond360)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Restart)
                .SetTarget(*models);
        // The new tween is put back to its start at once, so the models rest until SetSkinModel
        // plays it.
        TweenSystem::Of(GetWorld()).Rewind(_modelRotateTween);
    }
}

void SkinPreview::OnRemove() {
    // Nothing to destroy when no texture was made. The id is cleared below, so a second call also
    // ends here.
    if (!_previewTexture) {
        return;
    }
    if (RenderSystem* render = GetWorld().GetSystem<RenderSystem>()) {
        render->Backend().DestroyTexture(_previewTexture);
    }
    _previewTexture = {};
}

void SkinPreview::HideAll() {
    DeactivateChildren(_charModels);
    DeactivateChildren(_guitarModels);
}

void SkinPreview::SetSkinModel(SkinType skinType, int skinIndex, bool shouldRotate) {
    TweenSystem& tweens = TweenSystem::Of(GetWorld());
    if (shouldRotate) {
        tweens.Play(_modelRotateTween);
    } else {
        tweens.Rewind(_modelRotateTween);
    }
    // Both sets are hidden, not just the requested one; otherwise a character would stay visible
    // when a guitar is chosen.
    HideAll();
    SceneObject* set = (skinType == SkinType::Guitar ? _guitarModels : _charModels).Get();
    if (set == nullptr) {
        return;
    }
    // With 5 models the valid indexes are 0 to 4. Index 5 logs an error and leaves both sets
    // hidden, because HideAll has already run.
    if (skinIndex < 0 || static_cast<size_t>(skinIndex) >= set->ChildCount()) {
        Logger::Error(fmt::format("SkinPreview: no model {} under \"{}\" ({} models)", skinIndex, set->Name(),
                                  set->ChildCount()));
        return;
    }
    set->Child(static_cast<size_t>(skinIndex)).SetActive(true);
}

void SkinPreview::SetRender(bool isEnabled) {
    if (Camera* camera = _renderCamera.Get()) {
        camera->SetEnabled(isEnabled);
    }
}

} // namespace crowdrig
