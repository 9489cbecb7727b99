#pragma once

#include <string_view>

#include "game/help_button_type.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/sprite.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Varnex {

// A tool button's face: which tool it runs, the owned uses it shows and the tool's icon, which
// the store shows as well.
class HelpButtonBehavior final : public Engine::Component {
  public:
    HelpButtonBehavior(HelpButtonType type, Engine::Text& amountText, Engine::Image& itemIcon);

    // Shows the owned uses.
    void Init(int amount);
    HelpButtonType Type() const { return _type; }
    Engine::SpriteRef ItemIconSprite() const;

    // The tool's display name: "Revert", "Tips" or "Shuffle"; empty outside the enumeration.
    static std::string_view GetName(HelpButtonType type);

  private:
    HelpButtonType _type;
    Engine::Ref<Engine::Text> _amountText;
    Engine::Ref<Engine::Image> _itemIcon;
};

}  // namespace Varnex
