/*
 * Shows the key's text and fills in the argument: "Level {0}" or plain "Level" with "3" both give
 * "Level 3".
 */
#include "framework/localisation/language_text.h"

namespace OrventFramework {

void LanguageText::SetData() {
    ShowText(_text, "LanguageText.SetData.error Text = null");
    if (!_text || !_argument) {
        return;
    }
    // ShowText has just restored the unfilled text, so repeated calls don't pile up arguments.
    std::string text = _text->GetText();
    if (const std::size_t slot = text.find("{0}"); slot != std::string::npos) {
        text.replace(slot, 3, *_argument);
    } else {
        text += " " + *_argument;
    }
    _text->SetText(text);
}

}  // namespace OrventFramework
