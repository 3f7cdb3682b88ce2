#pragma once

namespace crowdrig {

/// Keys the UI reacts to while a text input is being edited.
enum class UiKey { Backspace = 0, Return = 1, Escape = 2 };

} // namespace crowdrig
