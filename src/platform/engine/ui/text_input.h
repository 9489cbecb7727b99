#pragma once

#include <cstddef>
#include <string>

#include "platform/engine/multicast_event.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/pointer_handlers.h"
#include "platform/engine/ui/selectable.h"

namespace Engine {

class Graphic;
class Text;

// A single-line field for free text. A click focuses it; while focused it takes the text the
// player types (UTF-8, control characters dropped), Backspace removes the last whole character,
// and Return or a press elsewhere ends the edit. characterLimit counts characters, not bytes
// (0 = no limit). The text shows in textComponent; the placeholder shows while the text is empty.
// onValueChanged follows every change; onEndEdit reports the text once when an edit ends.
class TextInput final : public Selectable, public PointerClickHandler {
  public:
    MulticastEvent<const std::string&> onValueChanged;
    MulticastEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return _text; }
    // Replaces the text (cut to the limit) without ending an edit.
    void SetText(std::string_view utf8);
    std::size_t CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(std::size_t limit);
    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    bool IsFocused() const { return _focused; }

    void OnPointerClick(const PointerEventData& event) override;
    void OnDeselect() override;

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    void Append(std::string_view typed);
    void RemoveLastCharacter();
    void EndEdit();
    void Changed();
    void ShowText();

    std::string _text;
    std::size_t _characterLimit = 0;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    bool _focused = false;
};

}  // namespace Engine
