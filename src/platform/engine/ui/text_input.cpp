/*
 * Edits a string from the keyboard while the field is focused and mirrors it into a text and a
 * placeholder. Clicking sets the focus, Update applies the frame's input, and EndEdit finishes the
 * edit from whichever side it ends. Changes to the text pass through Changed, which refreshes the
 * display before raising onValueChanged.
 */
#include "platform/engine/ui/text_input.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/utf8.h"
#include "platform/engine/world.h"

namespace Engine {

void TextInput::SetText(std::string_view utf8) {
    const std::string clean = Utf8::Sanitize(utf8, true);
    const std::string_view kept = _characterLimit > 0 ? Utf8::TakeCharacters(clean, _characterLimit) : clean;
    // Unchanged text raises nothing, so a handler may set the same text again without looping.
    if (kept != _text) {
        _text = kept;
        Changed();
    }
}

void TextInput::SetCharacterLimit(std::size_t limit) {
    _characterLimit = limit;
    // Running the current text through SetText cuts it to the new limit.
    SetText(std::string(_text));
}

void TextInput::SetTextComponent(Text* text) {
    _textComponent = text != nullptr ? RefTo(*text) : Ref<Text>();
    ShowText();
}

void TextInput::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder != nullptr ? RefTo(*placeholder) : Ref<Graphic>();
    ShowText();
}

void TextInput::OnPointerClick(const PointerEventData& /*event*/) {
    if (IsInteractable()) {
        _focused = true;
    }
}

void TextInput::OnDeselect() {
    EndEdit();
}

void TextInput::Update() {
    if (!_focused) {
        return;
    }
    const Input& input = GetWorld().GetInput();
    if (input.GetKeyDown(KeyCode::Backspace)) {
        RemoveLastCharacter();
    }
    if (!input.TextTyped().empty()) {
        Append(input.TextTyped());
    }
    // Handled last, so text typed in the same frame is part of what onEndEdit reports.
    if (input.GetKeyDown(KeyCode::Return)) {
        EndEdit();
    }
}

void TextInput::OnDisable() {
    EndEdit();
    Selectable::OnDisable();
}

void TextInput::Append(std::string_view typed) {
    SetText(_text + Utf8::Sanitize(typed, true));
}

void TextInput::RemoveLastCharacter() {
    if (!_text.empty()) {
        // Erases from the character's first byte, so a multi-byte character goes whole.
        _text.erase(Utf8::LastCharacterStart(_text));
        Changed();
    }
}

// Ends a running edit: once, whether by Return, focus moving away or the field going away.
void TextInput::EndEdit() {
    if (!_focused) {
        return;
    }
    // Cleared before deselecting, so an OnDeselect arriving from there returns early and onEndEdit
    // is raised once.
    _focused = false;
    if (auto* events = GetWorld().FindService<EventSystem>();
        events != nullptr && events->CurrentSelected() == &GetGameObject()) {
        events->SetSelected(nullptr);
    }
    onEndEdit.Raise(_text);
}

void TextInput::Changed() {
    ShowText();
    onValueChanged.Raise(_text);
}

void TextInput::ShowText() {
    if (Text* shown = _textComponent.Get()) {
        shown->SetText(_text);
    }
    if (Graphic* placeholder = _placeholder.Get()) {
        placeholder->SetEnabled(_text.empty());
    }
}

}  // namespace Engine
