#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <string_view>

namespace crowdrig {

enum class InputContent { Standard = 0, Integer = 1 };

/// An editable line of text. A click gives it focus; typed text arrives through
/// UiSystem::OnTextInput. Editing ends on Return or a touch elsewhere, or is cancelled by
/// Escape, which puts the text back as it was when editing began.
class TextInput final : public UiControl {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    InputContent Content() const { return _content; }
    void SetContent(InputContent content) { _content = content; }
    /// Most characters it holds; 0 is no limit.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit; }

    /// The text it shows its value in, and the hint shown while it is empty.
    void SetLabels(Text* text, Text* placeholder);
    UiEvent<const std::string&>& ValueChangedEvent() { return _changed; }
    /// Fires when editing ends: the text, and whether the edit was cancelled.
    UiEvent<const std::string&, bool>& EndEditEvent() { return _endEdit; }

    bool IsFocused() const { return _focused; }
    void Focus();
    void AppendText(std::string_view utf8);
    void Backspace();
    void EndEdit(bool cancelled);

    void OnPointerDown(const UiPointerEvent& e) override { SetPressed(IsInteractable()); }
    void OnPointerUp(const UiPointerEvent& e, bool over) override;
    void OnDisable() override;
    void DrawContent(Painter2D& painter, float alpha) override;

private:
    void Set(std::string text, bool notify);
    void ShowText();

    std::string _text;
    std::string _textBeforeEdit;
    InputContent _content = InputContent::Standard;
    int _characterLimit = 0;
    bool _focused = false;
    Handle<Text> _label;
    Handle<Text> _placeholder;
    UiEvent<const std::string&> _changed;
    UiEvent<const std::string&, bool> _endEdit;
};

} // namespace crowdrig
