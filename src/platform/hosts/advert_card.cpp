/*
 * Draws an advert card over the whole screen and a banner strip along its bottom edge, each on a
 * canvas of its own above the game. AdvertCard::Show builds the card's elements and then adds the
 * component that runs it: Start connects the close button, Update counts down, and Close removes
 * the card and reports the result to the caller. BannerStrip keeps no state and finds its banner
 * in the world by name.
 */
#include "platform/hosts/advert_card.h"

#include <cmath>

#include "platform/engine/input.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_kit.h"
#include "platform/engine/world.h"

namespace Hosts {
namespace {

using Engine::UIKit;

// Above every canvas the game and its dialogs use.
constexpr int AdvertSortingOrder = 32000;
// The name is the only link between Show and Hide, so no other object may carry it.
constexpr const char* BannerName = "DesktopShellBanner";
// A phone banner's height at the reference resolution; the strip lets taps through to the game.
constexpr float BannerHeight = 96.0f;

Engine::GameObject& OverlayCanvas(Engine::World& world, const std::string& name, int sortingOrder) {
    Engine::GameObject& root =
        UIKit::RootCanvas(world, name, {.sortingOrder = sortingOrder, .matchWidthOrHeight = 0.5f})
            .GetGameObject();
    // Kept across scene loads: a card that went with its scene would not reach Close, and its
    // caller would wait for an answer.
    root.DontDestroyOnLoad();
    return root;
}

Engine::Text& Label(Engine::Transform& parent, const std::string& text, int fontSize,
                    const Engine::Color& color) {
    return UIKit::Label(parent, "Label", text, {.fontSize = fontSize, .color = color});
}

const char* HeadlineKey(AdvertCard::Kind kind) {
    switch (kind) {
        case AdvertCard::Kind::Rewarded:
            return "rewarded";
        case AdvertCard::Kind::Custom:
            return "native";
        // Leaves the switch for the shared return, which also gives a value outside the enum a
        // usable key. Without a default label, compilers can warn about a kind not handled here.
        case AdvertCard::Kind::Interstitial:
            break;
    }
    return "interstitial";
}

}  // namespace

AdvertCard& AdvertCard::Show(Engine::World& world, Kind kind, const ShellTexts& texts, Closed closed) {
    Engine::GameObject& root = OverlayCanvas(world, "DesktopShellAdvert", AdvertSortingOrder);
    UIKit::Paint(UIKit::CoverScreen(UIKit::Stretched(root.GetTransform(), "Dim")),
                 Engine::Color{0.0f, 0.0f, 0.0f, 0.65f});

    Engine::Image& card = UIKit::Panel(root.GetTransform(), "Card", {860.0f, 1100.0f}, Engine::Vector2(0.0f),
                                       Engine::Color::FromBytes(255, 250, 240), 48.0f);
    Engine::Transform& face = card.GetTransform();
    Engine::Image& picture = UIKit::Panel(face, "Picture", {760.0f, 640.0f}, {0.0f, 150.0f},
                                          Engine::Color::FromBytes(255, 196, 120), 32.0f);
    Label(picture.GetTransform(), texts.Get(HeadlineKey(kind)), 64, Engine::Color::FromBytes(90, 50, 20));

    // Stays empty unless the card is Rewarded, as RefreshCountdown writes no text for other kinds.
    Engine::GameObject& countdownSlot = UIKit::Element(face, "Countdown", {760.0f, 90.0f}, {0.0f, -250.0f});
    Engine::Text& countdown =
        Label(countdownSlot.GetTransform(), "", 44, Engine::Color::FromBytes(120, 100, 80));

    Engine::Image& closeImage = UIKit::Panel(face, "CloseBtn", {520.0f, 120.0f}, {0.0f, -420.0f},
                                             Engine::Color::FromBytes(255, 140, 66), 60.0f);
    Label(closeImage.GetTransform(), texts.Get("close"), 52, Engine::Color::White());
    auto& close = closeImage.GetGameObject().AddComponent<Engine::Button>();

    // Added last, since the component needs the countdown text and the button built above. The
    // returned reference holds only until the card is closed and the frame's destructions are
    // applied.
    return root.AddComponent<AdvertCard>(kind, std::move(closed), texts, countdown, close);
}

AdvertCard::AdvertCard(Kind kind, Closed closed, const ShellTexts& texts, Engine::Text& countdown,
                       Engine::Button& close)
    : _kind(kind),
      _closed(std::move(closed)),
      _rewardIn(texts.Get("reward_in")),
      _rewardEarned(texts.Get("reward_earned")),
      _countdown(&countdown),
      _close(&close),
      _secondsLeft(kind == Kind::Rewarded ? RewardedSeconds : 0.0f) {}

// Runs before the card's first Update, so the countdown text is in place from the start.
void AdvertCard::Start() {
    _closeClicked = _close->onClick.Subscribe([this] { Close(); });
    RefreshCountdown();
}

void AdvertCard::Update() {
    // On a phone the advert's own screen takes the Back key; here the card does, as its close
    // button would.
    const Engine::Input& input = GetWorld().GetInput();
    if (input.GetKeyDown(Engine::KeyCode::Escape) || input.GetKeyDown(Engine::KeyCode::Back)) {
        Close();
        return;
    }
    if (_secondsLeft > 0.0f) {
        // Unscaled time, so the countdown goes on while the game is halted with a timeScale of 0.
        // The last step may end slightly below zero, after which the counting stops.
        _secondsLeft -= GetWorld().Time().unscaledDeltaTime;
        RefreshCountdown();
    }
}

void AdvertCard::Close() {
    // The button and the Back key can both arrive in one frame, and `_closed` may itself lead back
    // here; the flag, set before anything else, keeps the answer to one.
    if (_done) {
        return;
    }
    _done = true;
    // Only queues the destruction, so this object and `_closed` still exist for the call below.
    GetWorld().Destroy(GetGameObject());
    if (_closed) {
        _closed(Watched());
    }
}

void AdvertCard::RefreshCountdown() {
    if (_kind != Kind::Rewarded) {
        return;
    }
    if (Watched()) {
        _countdown->SetText(_rewardEarned);
        return;
    }
    // Works on a copy, as the template is needed again next frame. Seconds are rounded up: 4.2
    // shows 5 and 0.3 shows 1, so 0 does not appear while time is left. Text without "{0}" is
    // shown unchanged.
    std::string text = _rewardIn;
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, std::to_string(static_cast<int>(std::ceil(_secondsLeft))));
    }
    _countdown->SetText(text);
}

void BannerStrip::Show(Engine::World& world, const ShellTexts& texts) {
    // A second Show changes nothing. Find passes over a banner awaiting destruction, so Hide
    // followed by Show in one frame builds a new one.
    if (world.Find(BannerName) != nullptr) {
        return;
    }
    // One below the card's order, so an open advert covers the banner.
    Engine::GameObject& root = OverlayCanvas(world, BannerName, AdvertSortingOrder - 1);
    Engine::GameObject& strip = UIKit::Element(root.GetTransform(), "Strip", {0.0f, BannerHeight});
    Engine::RectTransform& rect = *strip.GetRectTransform();
    // The anchors span the bottom edge from left to right, and the pivot lies on the strip's own
    // lower edge, so it rises from the bottom of the screen.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    UIKit::Paint(strip, Engine::Color::FromBytes(60, 60, 70, 235)).SetRaycastTarget(false);
    Label(rect, texts.Get("banner"), 34, Engine::Color::White());
}

// Without a banner this does nothing; otherwise the canvas goes at the end of the frame, along
// with the strip and label under it.
void BannerStrip::Hide(Engine::World& world) {
    if (Engine::GameObject* banner = world.Find(BannerName)) {
        world.Destroy(*banner);
    }
}

}  // namespace Hosts
