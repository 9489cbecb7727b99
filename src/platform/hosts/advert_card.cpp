#include "platform/hosts/advert_card.h"

#include <cmath>

#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_scaler.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"

namespace Hosts {
namespace {

// Above every canvas the game and its dialogs use.
constexpr int AdvertSortingOrder = 32000;
constexpr const char* BannerName = "DesktopShellBanner";
// A phone banner's height at the reference resolution; the strip lets taps through to the game.
constexpr float BannerHeight = 96.0f;

Engine::GameObject& OverlayCanvas(Engine::World& world, const std::string& name, int sortingOrder) {
    Engine::GameObject& root = world.CreateUIObject(name);
    root.DontDestroyOnLoad();
    root.AddComponent<Engine::Canvas>().SetSortingOrder(sortingOrder);
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.SetUIScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080.0f, 1920.0f});
    scaler.SetMatchWidthOrHeight(0.5f);
    root.AddComponent<Engine::GraphicRaycaster>();
    return root;
}

Engine::Image& Panel(Engine::World& world, Engine::Transform& parent, const std::string& name,
                     const Engine::Color& color, float cornerRadius) {
    Engine::GameObject& object = world.CreateUIObject(name, &parent);
    auto& image = object.AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(cornerRadius);
    return image;
}

Engine::Text& Label(Engine::World& world, Engine::Transform& parent, const std::string& text, int fontSize,
                    const Engine::Color& color) {
    Engine::GameObject& object = world.CreateUIObject("Label", &parent);
    object.GetRectTransform()->StretchToParent();
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(Engine::TextAlignment::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

const char* Headline(AdvertCard::Kind kind) {
    switch (kind) {
        case AdvertCard::Kind::Rewarded:
            return "激励视频广告\nRewarded video";
        case AdvertCard::Kind::Custom:
            return "原生广告\nNative advert";
        case AdvertCard::Kind::Interstitial:
            break;
    }
    return "插屏广告\nInterstitial advert";
}

}  // namespace

AdvertCard& AdvertCard::Show(Engine::World& world, Kind kind, Closed closed) {
    Engine::GameObject& root = OverlayCanvas(world, "DesktopShellAdvert", AdvertSortingOrder);
    Engine::Image& dim =
        Panel(world, root.GetTransform(), "Dim", Engine::Color{0.0f, 0.0f, 0.0f, 0.65f}, 0.0f);
    dim.GetRectTransform().StretchToParent();

    Engine::Image& card =
        Panel(world, root.GetTransform(), "Card", Engine::Color::FromBytes(255, 250, 240), 48.0f);
    card.GetRectTransform().SetSizeDelta({860.0f, 1100.0f});
    Engine::Image& picture =
        Panel(world, card.GetTransform(), "Picture", Engine::Color::FromBytes(255, 196, 120), 32.0f);
    picture.GetRectTransform().SetSizeDelta({760.0f, 640.0f});
    picture.GetRectTransform().SetAnchoredPosition({0.0f, 150.0f});
    Label(world, picture.GetTransform(), Headline(kind), 64, Engine::Color::FromBytes(90, 50, 20));

    Engine::Image& countdownSlot =
        Panel(world, card.GetTransform(), "Countdown", Engine::Color::Clear(), 0.0f);
    countdownSlot.GetRectTransform().SetSizeDelta({760.0f, 90.0f});
    countdownSlot.GetRectTransform().SetAnchoredPosition({0.0f, -250.0f});
    countdownSlot.SetRaycastTarget(false);
    Engine::Text& countdown =
        Label(world, countdownSlot.GetTransform(), "", 44, Engine::Color::FromBytes(120, 100, 80));

    Engine::Image& closeImage =
        Panel(world, card.GetTransform(), "CloseBtn", Engine::Color::FromBytes(255, 140, 66), 60.0f);
    closeImage.GetRectTransform().SetSizeDelta({520.0f, 120.0f});
    closeImage.GetRectTransform().SetAnchoredPosition({0.0f, -420.0f});
    Label(world, closeImage.GetTransform(), "关闭 Close", 52, Engine::Color::White());
    auto& close = closeImage.GetGameObject().AddComponent<Engine::Button>();

    return root.AddComponent<AdvertCard>(kind, std::move(closed), countdown, close);
}

AdvertCard::AdvertCard(Kind kind, Closed closed, Engine::Text& countdown, Engine::Button& close)
    : _kind(kind),
      _closed(std::move(closed)),
      _countdown(&countdown),
      _close(&close),
      _secondsLeft(kind == Kind::Rewarded ? RewardedSeconds : 0.0f) {}

void AdvertCard::Start() {
    _closeClicked = _close->onClick.Subscribe([this] { Close(); });
    RefreshCountdown();
}

void AdvertCard::Update() {
    if (_secondsLeft > 0.0f) {
        _secondsLeft -= GetWorld().Time().unscaledDeltaTime;
        RefreshCountdown();
    }
}

void AdvertCard::Close() {
    if (_done) {
        return;
    }
    _done = true;
    GetWorld().Destroy(GetGameObject());
    if (_closed) {
        _closed(Watched());
    }
}

void AdvertCard::RefreshCountdown() {
    if (_kind != Kind::Rewarded) {
        return;
    }
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(_secondsLeft)));
    _countdown->SetText(Watched() ? "奖励已获得 Reward earned"
                                  : seconds + " 秒后获得奖励 · reward in " + seconds + " s");
}

void BannerStrip::Show(Engine::World& world) {
    if (world.Find(BannerName) != nullptr) {
        return;
    }
    Engine::GameObject& root = OverlayCanvas(world, BannerName, AdvertSortingOrder - 1);
    Engine::Image& strip =
        Panel(world, root.GetTransform(), "Strip", Engine::Color::FromBytes(60, 60, 70, 235), 0.0f);
    strip.SetRaycastTarget(false);
    Engine::RectTransform& rect = strip.GetRectTransform();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({0.0f, BannerHeight});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    Label(world, strip.GetTransform(), "横幅广告 · Banner advert", 34, Engine::Color::White());
}

void BannerStrip::Hide(Engine::World& world) {
    if (Engine::GameObject* banner = world.Find(BannerName)) {
        world.Destroy(*banner);
    }
}

}  // namespace Hosts
