#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/text.h"

namespace OrventFramework {

// Base of the components that show a localised text or picture by key on their own object: they
// apply the key on their first frame and again after every change of language.
class LanguageBinding : public Engine::Component {
  public:
    ~LanguageBinding() override = default;

    const std::string& Key() const { return _key; }
    // Applies the key to the widget now.
    virtual void SetData() = 0;
    void OnChangeLanguage() { SetData(); }

  protected:
    explicit LanguageBinding(std::string key) : _key(std::move(key)) {}

    void Start() override;
    void OnDestroy() override;
    // Puts the key's text into `text`, or writes `missingWidgetLine` when there is no widget.
    void ShowText(Engine::Ref<Engine::Text>& text, const char* missingWidgetLine) const;

  private:
    std::string _key;
    Engine::Subscription _languageChanged;
};

}  // namespace OrventFramework
