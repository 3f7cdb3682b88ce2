#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"

#include <string_view>

namespace crowdrig {

/// One transient message: pops in over 0.3 s, stays 2 s, fades out over 0.3 s, then is switched off.
class SystemMessageText final : public Component {
public:
    void SetFadeGroup(FadeGroup* group) { _fadeGroup = group; }
    void SetTextComponent(Text* text) { _text = text; }
    void SetText(std::string_view text);

    void OnCreate() override;
    void OnStart() override;

private:
    Handle<FadeGroup> _fadeGroup;
    Handle<Text> _text;
};

} // namespace crowdrig
