#include "framework/localisation/language_text.h"

namespace OrventFramework {

void LanguageText::SetData() {
    ShowText(_text, "LanguageText.SetData.error Text = null");
}

}  // namespace OrventFramework
