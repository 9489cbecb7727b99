#pragma once

#include <memory>
#include <string>

#include "platform/engine/math.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
struct LifeToken;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Varnex {

// The pieces the menu, level selection, daily, store and pause screens share on top of the
// common screen widgets: labels whose text comes from the game's language tables, buttons with
// such labels, the dimmed backdrop of an overlay and the coin balance plate.
class ScreenArt final {
  public:
    // A label filling its parent that shows the text of `key` in the player's language.
    static Engine::Text& LocalisedLabel(Engine::Transform& parent, const std::string& name,
                                        const std::string& key, int fontSize, const Engine::Color& color);
    // A label of `size` at `position` from the parent's centre.
    static Engine::Text& LocalisedLabelAt(Engine::Transform& parent, const std::string& name,
                                          const std::string& key, const Engine::Vector2& size,
                                          const Engine::Vector2& position, int fontSize,
                                          const Engine::Color& color);
    // A pill button with an emoji and the text of `key`.
    static Engine::Button& LocalisedButton(Engine::Transform& parent, const std::string& name,
                                           const std::string& emoji, const std::string& key,
                                           const Engine::Vector2& size, const Engine::Vector2& position,
                                           const Engine::Color& color);
    struct AdvertPlate {
        Engine::Button& button;
        Engine::Text& amount;
        Engine::Image& adsImage;
        Engine::Image& coinImage;
    };
    // A pill button that pays coins for a rewarded advert: the caption of `key` over a row of the
    // advert picture, the amount label and a coin.
    static AdvertPlate CoinsForAdButton(Engine::Transform& parent, const std::string& name,
                                        const std::string& key, const Engine::Vector2& size,
                                        const Engine::Vector2& position, const Engine::Color& color);
    // Frames the amount label by its measured width: the advert picture ends where the label
    // starts, the coin begins 20 units after it ends. Needs the label's text laid out.
    static void FrameAdvertAmount(const Engine::Text& amount, Engine::Image& adsImage,
                                  Engine::Image& coinImage);
    // Writes the coins an advert pays into the label and frames it, at once and again on the next
    // frame, once the new text is laid out, while `owner` lives.
    static void ShowAdvertAmount(Engine::Text& amount, Engine::Image& adsImage, Engine::Image& coinImage,
                                 std::weak_ptr<Engine::LifeToken> owner);

    // A dim layer over the whole canvas, with the canvas group its screen fades.
    static Engine::CanvasGroup& Backdrop(Engine::Transform& canvas);

    struct CoinPlate {
        Engine::RectTransform& rect;
        Engine::Text& amount;
    };
    // A rounded plate with the coin picture and the balance, anchored to the top of the parent.
    static CoinPlate CoinPanel(Engine::Transform& parent, const Engine::Vector2& position);
};

}  // namespace Varnex
