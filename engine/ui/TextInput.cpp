/*
 * Edits a UTF-8 string while focused and shows it through a label and a placeholder. Text changes
 * pass through Set, which refreshes the labels and notifies only on a real change. Focus saves the
 * text for a later cancel, and EndEdit closes the session; focus is recorded both here and in the
 * UiSystem, so the two call each other and the order of their updates matters.
 */
#include "engine/ui/TextInput.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace crowdrig {
namespace {

// Bytes after the first in a multi-byte UTF-8 character have the form 10xxxxxx. In C3 A9 only A9
// matches.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

void TextInput::Set(std::string text, bool notify) {
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    ShowText();
    if (notify) {
        _changed.Invoke(_text);
    }
}

void TextInput::SetText(std::string_view text) {
    Set(std::string(text), true);
}
void TextInput::SetTextWithoutNotify(std::string_view text) {
    Set(std::string(text), false);
}

void TextInput::SetLabels(Text* text, Text* placeholder) {
    _label = text;
    _placeholder = placeholder;
    ShowText();
}

void TextInput::ShowText() {
    if (Text* label = _label.Get()) {
        label->SetText(_text);
    }
    if (Text* hint = _placeholder.Get()) {
        // The hint is enabled only while there is no text.
        hint->SetEnabled(_text.empty());
    }
}

void TextInput::Focus() {
    if (_focused || !IsInteractable()) {
        return;
    }
    _focused = true;
    // Saved before SetFocus, which may end another input's edit and run its listeners.
    _textBeforeEdit = _text;
    if (UiSystem* ui = System()) {
        ui->SetFocus(this);
    }
}

void TextInput::AppendText(std::string_view utf8) {
    if (!_focused) {
        return;
    }
    // Characters are filtered into a copy, so a whole paste causes at most one change event.
    std::string next = _text;
    for (size_t i = 0; i < utf8.size();) {
        size_t length = 1;
        // Takes the lead byte together with its continuation bytes, so a character is accepted or
        // dropped as a whole.
        while (i + length < utf8.size() && IsContinuationByte(utf8[i + length])) {
            ++length;
        }
        const std::string_view ch = utf8.substr(i, length);
        i += length;
        if (ch == "\n" || ch == "\r") {
            continue;
        }
        if (_content == InputContent::Integer) {
            const bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
            // A minus sign is accepted only as the very first character, judged on the text built
            // so far.
            const bool sign = ch == "-" && next.empty();
            if (!digit && !sign) {
                continue;
            }
        }
        // The limit counts characters, not bytes, by counting every byte that starts one. With a
        // limit of 3, adding "cd" to "ab" gives "abc".
        size_t count = 0;
        for (char c : next) {
            count += IsContinuationByte(c) ? 0 : 1;
        }
        if (_characterLimit > 0 && count >= static_cast<size_t>(_characterLimit)) {
            break;
        }
        next += ch;
    }
    Set(std::move(next), true);
}

void TextInput::Backspace() {
    if (!_focused || _text.empty()) {
        return;
    }
    std::string next = _text;
    // Strips the continuation bytes, then the lead byte below, so no partial character is left
    // behind.
    while (!next.empty() && IsContinuationByte(next.back())) {
        next.pop_back();
    }
    if (!next.empty()) {
        next.pop_back();
    }
    Set(std::move(next), true);
}

void TextInput::EndEdit(bool cancelled) {
    if (!_focused) {
        return;
    }
    // Cleared first: SetFocus(nullptr) calls EndEdit again, and that inner call must return at
    // once or the end event would fire twice.
    _focused = false;
    if (UiSystem* ui = System(); ui != nullptr && ui->FocusedInput() == this) {
        ui->SetFocus(nullptr);
    }
    if (cancelled) {
        // Restored before the end event, so its listeners receive the old text along with the
        // cancelled flag.
        Set(_textBeforeEdit, true);
    }
    _endEdit.Invoke(_text, cancelled);
}

void TextInput::OnPointerUp(const UiPointerEvent& e, bool over) {
    const bool wasPressed = IsPressed();
    SetPressed(false);
    if (wasPressed && over) {
        Focus();
    }
}

void TextInput::OnDisable() {
    // Disabling counts as finishing, not cancelling: the typed text stays.
    EndEdit(false);
}

void TextInput::DrawContent(Painter2D& painter, float alpha) {
    const Text* label = _label.Get();
    if (!_focused || label == nullptr || !label->IsActiveAndEnabled()) {
        return;
    }
    // The caret blinks on game time, so headless runs stay reproducible.
    if (std::fmod(GetWorld().GetTime().gameTime, 1.0) >= 0.5) {
        return;
    }
    ScreenQuad quad;
    if (!label->ComputeScreenQuad(quad)) {
        return;
    }
    TextStyle style;
    style.size = label->FontSize() * quad.pixelsPerUnit;
    style.bold = label->Bold();
    const float width = _text.empty() ? 0.0f : painter.MeasureText(_text, style).x;
    float x = quad.rect.x;
    if (label->HorizontalAlign() == HAlign::Center) {
        // The caret follows the end of the text. Centred text 80 wide in a rectangle of 200 ends
        // at (200 + 80) / 2 = 140.
        x += (quad.rect.width + width) * 0.5f;
    } else if (label->HorizontalAlign() == HAlign::Right) {
        x += quad.rect.width;
    } else {
        x += width;
    }
    QuadStyle caret;
    caret.color = label->GetColor().WithAlpha(label->GetColor().a * alpha);
    const float h = style.size * 1.1f;
    painter.DrawQuad(
        {x + style.size * 0.06f, quad.rect.y + (quad.rect.height - h) * 0.5f, style.size * 0.08f, h}, caret);
}

} // namespace crowdrig
