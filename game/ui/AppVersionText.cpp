/*
 * Fills a text with the version held in the world's device data, using the owner's own Text when
 * none was set.
 */
#include "game/ui/AppVersionText.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace crowdrig {

void AppVersionText::OnCreate() {
    if (!_text) {
        _text = Owner().GetComponent<Text>();
    }
    if (Text* text = _text.Get()) {
        text->SetText(GetWorld().Device().version);
    }
}

} // namespace crowdrig
