#pragma once

#include <optional>
#include <string>

#include "framework/localisation/language_binding.h"

namespace OrventFramework {

// Shows the text of its key in the text widget on the same object; with an argument, the argument
// stands where the text has "{0}", or after it when the text has no such place.
class LanguageText final : public LanguageBinding {
  public:
    explicit LanguageText(std::string key = {}, std::optional<std::string> argument = std::nullopt)
        : LanguageBinding(std::move(key)), _argument(std::move(argument)) {}

    void SetData() override;

  private:
    Engine::Ref<Engine::Text> _text;
    std::optional<std::string> _argument;
};

}  // namespace OrventFramework
