#pragma once

#include <string>

#include "framework/localisation/language_binding.h"

namespace OrventFramework {

// Shows the text of its key in the rich text widget on the same object. The engine's one text
// widget serves plain and rich texts alike; this binding is kept apart for templates that name it.
class LanguageRichText final : public LanguageBinding {
  public:
    explicit LanguageRichText(std::string key = {}) : LanguageBinding(std::move(key)) {}

    void SetData() override;

  private:
    Engine::Ref<Engine::Text> _text;
};

}  // namespace OrventFramework
