#pragma once

#include <string>

#include "framework/localisation/language_binding.h"

namespace OrventFramework {

// Shows the text of its key in the text widget on the same object.
class LanguageText final : public LanguageBinding {
  public:
    explicit LanguageText(std::string key = {}) : LanguageBinding(std::move(key)) {}

    void SetData() override;

  private:
    Engine::Ref<Engine::Text> _text;
};

}  // namespace OrventFramework
