#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/help_button_type.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/registered_instance.h"
#include "platform/engine/sprite.h"

namespace Engine {
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class GraphicRaycaster;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Varnex {

class HelpButtonBehavior;

// The overlay that sells uses of one help tool for coins when the player presses a tool whose
// count is zero: pick a quantity, see the price against the balance, buy as often as the balance
// allows, or earn one use with a rewarded advert. Closing gives the HUD its input back once the closing fade
// has ended; the tool is not run afterwards.
class StoreCanvasBehavior final : public Engine::Component,
                                  public Engine::RegisteredInstance<StoreCanvasBehavior> {
  public:
    static constexpr float AnimationSeconds = 0.5f;

    struct Elements {
        Engine::Canvas* canvas = nullptr;
        Engine::RectTransform* backPanel = nullptr;
        Engine::CanvasGroup* backCanvasGroup = nullptr;
        Engine::GraphicRaycaster* raycaster = nullptr;
        Engine::RectTransform* coinsPanel = nullptr;
        Engine::Text* coinsAmount = nullptr;
        // The tools' names, by the tool's value; the one on offer shows.
        std::array<Engine::GameObject*, 3> itemNames{};
        Engine::Image* itemIcon = nullptr;
        Engine::Text* itemsAmount = nullptr;
        Engine::Text* costText = nullptr;
        // Disabled while the coins do not pay for the chosen quantity.
        Engine::Button* purchaseButton = nullptr;
        Engine::Image* itemImage = nullptr;
        // The large pictures of Revert, Tip and Shuffle, by the tool's value.
        std::array<Engine::SpriteRef, 3> pictures;
    };

    explicit StoreCanvasBehavior(const Elements& elements);

    // Opens the store for the tool of a HUD tool button, with that button's icon.
    static void Show(const HelpButtonBehavior& helpButton);
    // Opens the store for one tool, showing `icon` as the tool's small icon.
    static void Show(HelpButtonType type, Engine::SpriteRef icon);

    void IncreaseAmount();
    void DecreaseAmount();
    // Buys the chosen quantity when the balance covers the total price; otherwise nothing happens.
    void PurchaseButton();
    // One more of the tool on offer for a rewarded advert watched to the end, whatever the quantity.
    void GetForAdButton();
    void CloseButton();

    static std::int32_t ItemAmount() { return Instance()._itemAmount; }
    static void SetItemAmount(std::int32_t amount) { Instance()._itemAmount = amount; }
    static std::int32_t CostOfOneItem() { return Instance()._costOfOneItem; }
    static void SetCostOfOneItem(std::int32_t cost) { Instance()._costOfOneItem = cost; }
    static HelpButtonType Type() { return Instance()._type; }
    static void SetType(HelpButtonType type) { Instance()._type = type; }

    // ": " + total price + "/" + stored coins.
    static std::string PriceLine(std::int64_t total, int coins);

  private:
    void Open(HelpButtonType type, Engine::SpriteRef icon);
    void WriteQuantity();
    void WritePriceLine();
    // After the counters changed: the price line and the HUD's counts.
    void ShowCounters();
    // Wide enough that no quantity the player can reach overflows it.
    std::int64_t Total() const;

    Engine::Ref<Engine::Canvas> _canvas;
    Engine::Ref<Engine::RectTransform> _backPanel;
    Engine::Ref<Engine::CanvasGroup> _backCanvasGroup;
    Engine::Ref<Engine::GraphicRaycaster> _raycaster;
    Engine::Ref<Engine::RectTransform> _coinsPanel;
    Engine::Ref<Engine::Text> _coinsAmount;
    std::array<Engine::Ref<Engine::GameObject>, 3> _itemNames;
    Engine::Ref<Engine::Image> _itemIcon;
    Engine::Ref<Engine::Text> _itemsAmount;
    Engine::Ref<Engine::Text> _costText;
    Engine::Ref<Engine::Button> _purchaseButton;
    Engine::Ref<Engine::Image> _itemImage;
    std::array<Engine::SpriteRef, 3> _pictures;
    std::int32_t _itemAmount = 1;
    std::int32_t _costOfOneItem = 0;
    HelpButtonType _type = HelpButtonType::Revert;
};

}  // namespace Varnex
