#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureId.h"
#include "engine/tween/TweenHandle.h"
#include "game/settings/SkinType.h"

namespace crowdrig {

/// The shop's live 3D picture of a skin: a turntable with one model per skin, filmed by its own
/// camera into a 512 × 512 texture that the shop window shows.
class SkinPreview final : public Component {
public:
    static constexpr int TEXTURE_SIZE = 512;
    static constexpr float TURN_SECONDS = 4.0f;

    void SetModels(SceneObject* turntable) { _models = turntable; }
    void SetCharModels(SceneObject* models) { _charModels = models; }
    void SetGuitarModels(SceneObject* models) { _guitarModels = models; }
    void SetRenderCamera(Camera* camera) { _renderCamera = camera; }
    Camera* RenderCamera() const { return _renderCamera.Get(); }

    /// The texture the camera renders into; none in a world without a renderer.
    TextureId PreviewTexture() const { return _previewTexture; }

    /// Shows only the model of that skin; the turntable turns when `shouldRotate`, else it rests
    /// at its first angle.
    void SetSkinModel(SkinType skinType, int skinIndex, bool shouldRotate);
    /// Starts or stops the camera's rendering.
    void SetRender(bool isEnabled);

    /// Makes the texture, hides every model and prepares the (resting) turntable.
    void OnCreate() override;
    /// Gives the texture back: each level builds a preview of its own.
    void OnRemove() override;

private:
    void HideAll();

    Handle<SceneObject> _models;
    Handle<SceneObject> _charModels;
    Handle<SceneObject> _guitarModels;
    Handle<Camera> _renderCamera;
    TextureId _previewTexture;
    TweenHandle _modelRotateTween;
};

} // namespace crowdrig
