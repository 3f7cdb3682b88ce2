#pragma once
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace crowdrig {

class World;

/// What every kind of shop cell does with its button and picture: pressable and pictured only
/// while the skin is unlocked, shrinking while held and bouncing back on release.
class SkinCellButton final {
public:
    /// Calls the cell's OnPointerDown / OnPointerUp on the button's press and release, while the
    /// cell lives.
    template <class Cell> static void Bind(crowdrig::Button& button, Handle<Cell> cell) {
        button.PressEvent().AddListener([cell] {
            if (Cell* c = cell.Get()) {
                c->OnPointerDown();
            }
        });
        button.ReleaseEvent().AddListener([cell] {
            if (Cell* c = cell.Get()) {
                c->OnPointerUp();
            }
        });
    }
    /// Unlocked: the button can be pressed, the picture shows `skin` and the lock is hidden.
    static void ShowUnlocked(crowdrig::Button* button, Image* picture, SceneObject* lockedView,
                             const Sprite& skin);
    /// Locked: the button cannot be pressed, the picture is hidden and the lock shows.
    static void ShowLocked(crowdrig::Button* button, Image* picture, SceneObject* lockedView);

    void OnPointerDown(World& world, crowdrig::Button* button);
    void OnPointerUp(World& world, crowdrig::Button* button);

private:
    void StopTweens(World& world);

    TweenHandle _pointerDownTween;
    TweenHandle _pointerUpTween;
};

} // namespace crowdrig
