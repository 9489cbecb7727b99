#include "framework/localisation/language_rich_text.h"

namespace OrventFramework {

// Both text bindings report a missing widget with the same line.
void LanguageRichText::SetData() {
    ShowText(_text, "LanguageText.SetData.error Text = null");
}

}  // namespace OrventFramework
