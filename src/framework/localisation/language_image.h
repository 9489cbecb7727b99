#pragma once

#include <string>

#include "framework/localisation/language_binding.h"
#include "platform/engine/ui/image.h"

namespace OrventFramework {

// Shows the game's localised picture of its key in the image on the same object, by default at the
// picture's own size.
class LanguageImage final : public LanguageBinding {
  public:
    explicit LanguageImage(std::string key = {}, bool nativeSize = true)
        : LanguageBinding(std::move(key)), _nativeSize(nativeSize) {}

    void SetData() override;

  private:
    bool _nativeSize;
    Engine::Ref<Engine::Image> _image;
};

}  // namespace OrventFramework
