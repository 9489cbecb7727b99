/*
 * Shows one tool's owned uses on its badge and lends its icon and display name to other screens.
 * The count is passed in through Init and not kept, so Init has to be called again after each
 * change.
 */
#include "game/help_button_behavior.h"

#include <string>

#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace Varnex {

HelpButtonBehavior::HelpButtonBehavior(HelpButtonType type, Engine::Text& amountText, Engine::Image& itemIcon)
    : _type(type), _amountText(Engine::RefTo(amountText)), _itemIcon(Engine::RefTo(itemIcon)) {}

// With no use left the badge shows "+": a press opens the store for more.
void HelpButtonBehavior::Init(int amount) {
    if (_amountText) {
        _amountText->SetText(amount > 0 ? std::to_string(amount) : "+");
    }
}

Engine::SpriteRef HelpButtonBehavior::ItemIconSprite() const {
    // Gives null when the icon image is no longer there, so a caller has to allow for that.
    return _itemIcon ? _itemIcon->GetSprite() : nullptr;
}

std::string_view HelpButtonBehavior::GetName(HelpButtonType type) {
    switch (type) {
        case HelpButtonType::Revert:
            return "Revert";
        case HelpButtonType::Tip:
            return "Tips";
        case HelpButtonType::Shuffle:
            return "Shuffle";
    }
    return {};
}

}  // namespace Varnex
