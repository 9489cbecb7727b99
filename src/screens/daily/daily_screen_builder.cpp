/*
 * Lays out the daily reward canvas in code and hands its parts to a DailyRewardController. Build
 * draws the backdrop, panel and banner, takes the amounts LoadRewards reads from the JSON asset
 * and turns them into cards through Card, then adds the buttons, the notice and the balance plate.
 * Pointers to these parts gather in one Elements value, which has to be filled before the
 * controller is created from it. Clicks are bound after that, since their handlers refer to the
 * controller, and the canvas is switched off at the end.
 */
#include "screens/daily/daily_screen_builder.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/localisation/language_text.h"
#include "framework/utility/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_kit.h"
#include "platform/engine/world.h"
#include "screens/daily/daily_reward.h"
#include "screens/daily/daily_reward_controller.h"
#include "screens/hud/click_binding.h"
#include "screens/hud/coin_counter.h"
#include "screens/hud/screen_widgets.h"
#include "screens/menu/screen_art.h"
#include "services/vocabulary/json_fields.h"

namespace Varnex {
namespace {

using Engine::UIKit;
using Engine::Vector2;
using Palette = ScreenWidgets::Palette;

// With the 20 unit gap the pitch is 240, so a full row of four is 940 wide and fits the 1000 wide
// panel.
constexpr int CardsPerRow = 4;
const Vector2 CardSize{220.0f, 280.0f};

// Takes the total count as well as the index, because a short last row is centred on its own.
DailyReward& Card(Engine::Transform& parent, int index, int count, int reward) {
    const int row = index / CardsPerRow;
    const int inRow = std::min(CardsPerRow, count - row * CardsPerRow);
    // With 7 rewards, index 5 falls in row 1 where inRow is 3, so x = (1 - 1) * 240 = 0 and y =
    // 250 - 310 = -60. Index 0 gets x = (0 - 1.5) * 240 = -360.
    const float x = (static_cast<float>(index % CardsPerRow) - static_cast<float>(inRow - 1) * 0.5f) *
                    (CardSize.x + 20.0f);
    const float y = 250.0f - static_cast<float>(row) * (CardSize.y + 30.0f);
    const std::string name = "Day " + std::to_string(index + 1);
    Engine::Image& card = UIKit::Panel(parent, name, CardSize, {x, y}, Palette::PanelEdge, 32.0f);
    card.SetRaycastTarget(false);
    Engine::Transform& face = card.GetTransform();
    Engine::GameObject& header = UIKit::Element(face, name + " Caption", {CardSize.x, 60.0f}, {0.0f, 100.0f});
    UIKit::Label(header.GetTransform(), name + " Caption Text", "", ScreenWidgets::Bold(36, Palette::Ink))
        .GetGameObject()
        .AddComponent<OrventFramework::LanguageText>("daily_day", std::to_string(index + 1));
    // The coin and the check mark share one spot, so they are separate objects that can be shown
    // in turn.
    Engine::GameObject& uncollected = UIKit::Element(face, name + " Uncollected", CardSize);
    UIKit::Emoji(uncollected.GetTransform(), name + " Coin", "🪙", {110.0f, 110.0f}, {0.0f, 10.0f});
    Engine::GameObject& collected = UIKit::Element(face, name + " Collected", CardSize);
    UIKit::Emoji(collected.GetTransform(), name + " Check", "✅", {110.0f, 110.0f}, {0.0f, 10.0f});
    Engine::GameObject& amountBox =
        UIKit::Element(face, name + " Amount", {CardSize.x, 60.0f}, {0.0f, -95.0f});
    Engine::Text& amount = UIKit::Label(amountBox.GetTransform(), name + " Amount Text", "",
                                        ScreenWidgets::Bold(44, Palette::Orange));
    return card.GetGameObject().AddComponent<DailyReward>(reward, uncollected, collected, amount, card);
}

}  // namespace

std::vector<int> DailyScreenBuilder::LoadRewards(Engine::World& world) {
    const auto text = world.GetResources().LoadText(RewardsAsset);
    // Parsing without exceptions gives a discarded value for broken text, and absent text gives
    // null. Neither is an object, so both end in the empty list.
    const auto asset = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    const auto found = asset.is_object() ? asset.find("rewards") : asset.end();
    std::vector<int> rewards;
    if (asset.is_object() && found != asset.end() && found->is_array()) {
        for (const auto& entry : *found) {
            // A fraction, a string or a number outside int rejects the whole list, because
            // skipping the entry would move later amounts to earlier days: [10, 2.5, 30] yields no
            // rewards, not 10 and 30.
            if (!entry.is_number_integer() || !OrventSDK::JsonFields::FitsNumber<int>(entry)) {
                rewards.clear();
                break;
            }
            rewards.push_back(entry.get<int>());
        }
    }
    // A list that is present but empty is reported here too.
    if (rewards.empty()) {
        OrventFramework::Utility::Debug::LogError(
            "DailyScreenBuilder.LoadRewards = " + std::string(RewardsAsset) +
            " holds no list of whole coin amounts; no day entries");
    }
    return rewards;
}

DailyRewardController& DailyScreenBuilder::Build(Engine::World& world) {
    Engine::Canvas& canvas =
        ScreenWidgets::ScreenCanvas(world, "Daily Reward Canvas", {.sortingOrder = SortingOrder});
    Engine::Transform& transform = canvas.GetTransform();
    UIKit::Paint(UIKit::CoverScreen(UIKit::Stretched(transform, "Back")), Palette::Backdrop);

    Engine::Image& panel =
        UIKit::Panel(transform, "Panel", {1000.0f, 1240.0f}, {0.0f, -20.0f}, Palette::Panel, 64.0f);
    Engine::Transform& body = panel.GetTransform();
    // Centred at 620, half the panel's height of 1240, so the banner straddles the panel's top
    // edge.
    Engine::Image& banner =
        UIKit::Panel(body, "Title", {640.0f, 150.0f}, {0.0f, 620.0f}, Palette::Orange, 75.0f);
    UIKit::Emoji(banner.GetTransform(), "Title Gift", "🎁", {96.0f, 96.0f}, {-230.0f, 0.0f});
    ScreenArt::LocalisedLabelAt(banner.GetTransform(), "Title Caption", "daily_title", {460.0f, 120.0f},
                                {50.0f, 0.0f}, 60, Engine::Color::White());

    DailyRewardController::Elements elements;
    const std::vector<int> rewards = LoadRewards(world);
    // Cards are added in list order, so a position in elements.rewards is the day number less one.
    // An empty list still builds the rest of the screen.
    for (std::size_t index = 0; index < rewards.size(); ++index) {
        elements.rewards.push_back(
            &Card(body, static_cast<int>(index), static_cast<int>(rewards.size()), rewards[index]));
    }

    Engine::Button& claim = ScreenArt::LocalisedButton(body, "Sign In Button", "🪙", "daily_claim",
                                                       {440.0f, 150.0f}, {-235.0f, -430.0f}, Palette::Green);
    Engine::Button& claimDouble =
        ScreenArt::LocalisedButton(body, "Sign In Double Button", "🎬", "daily_claim_double", {440.0f, 150.0f},
                                   {235.0f, -430.0f}, Palette::Red);
    // Lies at the same height as the two claim buttons and overlaps both, so it has to be shown in
    // their place, not beside them.
    Engine::Image& notice =
        UIKit::Panel(body, "Same Day Notice", {820.0f, 150.0f}, {0.0f, -430.0f}, Palette::PanelEdge, 75.0f);
    ScreenArt::LocalisedLabel(notice.GetTransform(), "Same Day Text", "daily_claimed", 44, Palette::Ink);
    Engine::Image& close =
        UIKit::Panel(body, "Close Button", {120.0f, 120.0f}, {430.0f, 560.0f}, Palette::Red, 60.0f);
    UIKit::Emoji(close.GetTransform(), "Close Icon", "✖️", {70.0f, 70.0f});
    auto& closeButton = close.GetGameObject().AddComponent<Engine::Button>();

    // The balance the claimed coins fly into, where the menu shows it.
    const ScreenArt::CoinPlate balance = ScreenArt::CoinPanel(transform, {250.0f, -120.0f});
    // The counter sits on the plate's own object because flying coins head for the position of the
    // counter's transform.
    elements.balance = &balance.rect.GetGameObject().AddComponent<CoinCounter>(balance.amount, canvas);
    elements.dailyCanvas = &canvas;
    // Dereferenced unchecked below, so ScreenCanvas has to supply a canvas that carries a
    // raycaster.
    elements.raycaster = canvas.GetGameObject().GetComponent<Engine::GraphicRaycaster>();
    elements.signInObject = &claim.GetGameObject();
    elements.signInDoubleObject = &claimDouble.GetGameObject();
    elements.sameDayObject = &notice.GetGameObject();
    elements.closeButtonImage = &close.GetGameObject();
    auto& daily = canvas.GetGameObject().AddComponent<DailyRewardController>(elements);
    // The handlers hold a reference to the controller, which lives on the canvas that the buttons
    // hang under.
    ClickBinding::Bind(claim, [&daily] { daily.SignInButton(); });
    ClickBinding::Bind(claimDouble, [&daily] { daily.SignInDoubleButton(); });
    ClickBinding::Bind(closeButton, [&daily] { daily.CloseButton(); });

    // The controller needs both the raycaster and the canvas back on to open the screen; one
    // governs taps, the other drawing.
    elements.raycaster->SetEnabled(false);
    canvas.SetEnabled(false);
    return daily;
}

}  // namespace Varnex
