#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace crowdrig {

/// Writes the application's version into its text when created.
class AppVersionText final : public Component {
public:
    void SetText(Text* text) { _text = text; }
    void OnCreate() override;

private:
    Handle<Text> _text;
};

} // namespace crowdrig
