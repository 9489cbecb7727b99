/*
 * Runs the shop window that sells one kind of help tool at a time, for coins or for an advert.
 * Opening it stores the tool type, the unit cost and a quantity of one; the plus and minus buttons
 * change that quantity, and the price line is recomputed from these values and the current coins.
 * Coins and tool counters live in GameController, so after a purchase or reward both the window
 * and the game canvas buttons are refreshed from there. Closing plays the opening animation
 * backwards and then gives input back to the board.
 */
#include "screens/store/store_canvas_behavior.h"

#include <utility>

#include "game/game_controller.h"
#include "game/game_settings.h"
#include "game/help_button_behavior.h"
#include "game/prefs_settings.h"
#include "platform/engine/ease.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/hud/screen_widgets.h"
#include "screens/menu/group_fade.h"
#include "screens/menu/rect_ref.h"
#include "screens/menu/screen_adverts.h"

namespace Varnex {
namespace {

constexpr Engine::Color PriceInk = ScreenWidgets::Palette::Ink;
constexpr Engine::Color ShortPriceInk = ScreenWidgets::Palette::Red;

// Adds to the one counter that belongs to the type. The sum goes through SaturatedSum because a
// plain int addition could overflow with a large stored amount.
void AddToCounter(HelpButtonType type, int amount) {
    switch (type) {
        case HelpButtonType::Revert:
            GameController::SetRevertAmount(
                PrefsSettings::SaturatedSum(GameController::RevertAmount(), amount));
            break;
        case HelpButtonType::Tip:
            GameController::SetTipsAmount(PrefsSettings::SaturatedSum(GameController::TipsAmount(), amount));
            break;
        case HelpButtonType::Shuffle:
            GameController::SetShuffleAmount(
                PrefsSettings::SaturatedSum(GameController::ShuffleAmount(), amount));
            break;
    }
}

}  // namespace

// Each element pointer is dereferenced here, so all of them, including the three item names, must
// be set before construction.
StoreCanvasBehavior::StoreCanvasBehavior(const Elements& elements)
    : _canvas(Engine::RefTo(*elements.canvas)),
      _backPanel(RectRef(*elements.backPanel)),
      _backCanvasGroup(Engine::RefTo(*elements.backCanvasGroup)),
      _raycaster(Engine::RefTo(*elements.raycaster)),
      _coinsPanel(RectRef(*elements.coinsPanel)),
      _coinsAmount(Engine::RefTo(*elements.coinsAmount)),
      _itemNames{Engine::RefTo(*elements.itemNames[0]), Engine::RefTo(*elements.itemNames[1]),
                 Engine::RefTo(*elements.itemNames[2])},
      _itemIcon(Engine::RefTo(*elements.itemIcon)),
      _itemsAmount(Engine::RefTo(*elements.itemsAmount)),
      _costText(Engine::RefTo(*elements.costText)),
      _purchaseButton(Engine::RefTo(*elements.purchaseButton)),
      _itemImage(Engine::RefTo(*elements.itemImage)),
      _pictures(elements.pictures) {}

void StoreCanvasBehavior::Show(const HelpButtonBehavior& helpButton) {
    Show(helpButton.Type(), helpButton.ItemIconSprite());
}

void StoreCanvasBehavior::Show(HelpButtonType type, Engine::SpriteRef icon) {
    Instance().Open(type, std::move(icon));
}

void StoreCanvasBehavior::Open(HelpButtonType type, Engine::SpriteRef icon) {
    _canvas->SetEnabled(true);
    _backCanvasGroup->GetGameObject().SetActive(true);
    // Running scale tweens are stopped first, so a window reopened while still closing is not
    // pulled back to zero by the older tween.
    for (Engine::RectTransform* panel : {_backPanel.Get(), _coinsPanel.Get()}) {
        Engine::Tween::KillTweensOf(panel);
        panel->SetLocalScale(Engine::Vector3(0.0f));
        Engine::Tween::Scale(*panel, 1.0f, AnimationSeconds).SetEase(Engine::Ease::SineInOut);
    }
    _backCanvasGroup->SetAlpha(0.0f);
    // Input waits for the end of the fade, so nothing can be pressed while the window is still
    // appearing.
    FadeGroup(*_backCanvasGroup, 1.0f, AnimationSeconds).OnComplete([this] { _raycaster->SetEnabled(true); });

    _coinsAmount->SetText(std::to_string(GameController::Coins()));
    _type = type;
    // The enumerator's numeric value is used as an index into the pictures and, below, the item
    // names, so both must be ordered like the enum.
    _itemImage->SetSprite(_pictures.at(static_cast<std::size_t>(type)));
    for (std::size_t tool = 0; tool < _itemNames.size(); ++tool) {
        _itemNames[tool]->SetActive(tool == static_cast<std::size_t>(type));
    }
    _itemIcon->SetSprite(std::move(icon));
    _itemAmount = 1;
    WriteQuantity();
    // The cost has to be set before the price line is written, because Total multiplies it by the
    // quantity.
    _costOfOneItem = GameSettings::GetHelpButtonCost(type);
    WritePriceLine();
}

void StoreCanvasBehavior::IncreaseAmount() {
    ++_itemAmount;
    WriteQuantity();
    WritePriceLine();
}

// The quantity stops at 1, so a press there just writes the same texts again.
void StoreCanvasBehavior::DecreaseAmount() {
    if (_itemAmount > 1) {
        --_itemAmount;
    }
    WriteQuantity();
    WritePriceLine();
}

// Checks the coins again instead of relying on the button being disabled. With a cost of 100, a
// quantity of 2 and 250 coins, the total is 200 and 50 coins remain; the refreshed line then reads
// ": 200/50" and the button goes disabled.
void StoreCanvasBehavior::PurchaseButton() {
    const std::int64_t total = Total();
    const int coins = GameController::Coins();
    if (coins < total) {
        return;
    }
    AddToCounter(_type, _itemAmount);
    // Past the check the total is no larger than the coins, which are an int, so a non-negative
    // total fits the cast.
    GameController::SetCoins(coins - static_cast<int>(total));
    _coinsAmount->SetText(std::to_string(GameController::Coins()));
    ShowCounters();
}

void StoreCanvasBehavior::GetForAdButton() {
    ScreenAdverts::Rewarded(*this, [this] {
        // The advert pays a single tool whatever quantity is selected, and takes no coins.
        AddToCounter(_type, 1);
        ShowCounters();
    });
}

void StoreCanvasBehavior::ShowCounters() {
    WritePriceLine();
    GameCanvasBehavior::InitButtons();
}

void StoreCanvasBehavior::CloseButton() {
    for (Engine::RectTransform* panel : {_backPanel.Get(), _coinsPanel.Get()}) {
        Engine::Tween::KillTweensOf(panel);
        Engine::Tween::Scale(*panel, 0.0f, AnimationSeconds).SetEase(Engine::Ease::SineInOut);
    }
    // The canvas stays enabled until the fade ends so the closing animation can be seen, and the
    // board gets its input back only then.
    FadeGroup(*_backCanvasGroup, 0.0f, AnimationSeconds).OnComplete([this] {
        _backCanvasGroup->GetGameObject().SetActive(false);
        _canvas->SetEnabled(false);
        GameCanvasBehavior::SetRaycasterEnabled(true);
    });
    // Turned off at once, so no button works while the window shrinks.
    _raycaster->SetEnabled(false);
}

std::string StoreCanvasBehavior::PriceLine(std::int64_t total, int coins) {
    return ": " + std::to_string(total) + "/" + std::to_string(coins);
}

std::int64_t StoreCanvasBehavior::Total() const {
    // Both factors are widened before multiplying: 100000 times 30000 is 3000000000, which is
    // beyond a 32-bit int.
    return static_cast<std::int64_t>(_costOfOneItem) * static_cast<std::int64_t>(_itemAmount);
}

void StoreCanvasBehavior::WriteQuantity() {
    _itemsAmount->SetText(std::to_string(_itemAmount));
}

// Short of coins, the price turns red and Buy is disabled, so a press that cannot buy says why.
void StoreCanvasBehavior::WritePriceLine() {
    // Read once, so the text, the colour and the button state all follow from the same number. At
    // a cost of 50, a quantity of 3 and 120 coins, the line is ": 150/120", red, with the button
    // disabled; exactly 150 coins would be enough.
    const int coins = GameController::Coins();
    const bool affordable = coins >= Total();
    _costText->SetText(PriceLine(Total(), coins));
    _costText->SetColor(affordable ? PriceInk : ShortPriceInk);
    _purchaseButton->SetInteractable(affordable);
}

}  // namespace Varnex
