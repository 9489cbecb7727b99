/*
 * Registers the loading scene and builds it when the scene manager calls the registered builder.
 * The backdrop goes in first, then the title tiles and texts, then the progress bar with its
 * percentage label. The bar and label are handed to the Loading component, which moves them and
 * opens the game scene by the index passed through here. The age badge has to come last, after the
 * loader.
 */
#include "screens/loading/loading_scene.h"

#include <array>
#include <string>

#include "framework/localisation/language_text.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_kit.h"
#include "platform/engine/world.h"
#include "screens/loading/loading.h"
#include "sdk/compliance/compliance_templates.h"

namespace Varnex {
namespace {

using Engine::UIKit;

constexpr Engine::Color Backdrop = Engine::Color::FromBytes(253, 240, 220);
constexpr Engine::Color Ink = Engine::Color::FromBytes(96, 60, 36);
constexpr Engine::Color BarTrack = Engine::Color::FromBytes(236, 212, 184);
constexpr Engine::Color BarFill = Engine::Color::FromBytes(255, 140, 66);
constexpr std::array<const char*, 3> TitleTiles{"🍓", "🌼", "🐳"};
constexpr Engine::Vector2 AgeBadgeAt{-420.0f, 820.0f};
constexpr float AgeBadgeSize = 150.0f;

// Creates a label in the shared ink colour and returns it, so the caller can make it bold or
// attach a component to its object.
Engine::Text& AddText(Engine::Transform& parent, const std::string& text, int fontSize,
                      const Engine::Vector2& size, const Engine::Vector2& position) {
    Engine::GameObject& object = UIKit::Element(parent, "Text", size, position);
    return UIKit::Write(object, text, {.fontSize = fontSize, .color = Ink});
}

// Nothing on the loading screen takes a press.
Engine::Image& AddImage(Engine::Transform& parent, const std::string& name, const Engine::Color& color,
                        float cornerRadius, const Engine::Vector2& size, const Engine::Vector2& position) {
    Engine::Image& image = UIKit::Panel(parent, name, size, position, color, cornerRadius);
    image.SetRaycastTarget(false);
    return image;
}

void BuildLoadingScene(Engine::World& world, int gameSceneIndex) {
    Engine::Canvas& canvas = UIKit::RootCanvas(world, "LoadingCanvas", {.matchWidthOrHeight = 0.5f});
    Engine::Transform& root = canvas.GetTransform();

    // Added first, so that everything else is drawn over it.
    UIKit::Paint(UIKit::CoverScreen(UIKit::Stretched(root, "Backdrop")), Backdrop).SetRaycastTarget(false);
    for (std::size_t i = 0; i < TitleTiles.size(); ++i) {
        // The three tiles stand at -220, 0 and 220; at 190 wide they leave 30 between neighbours.
        const float x = (static_cast<float>(i) - 1.0f) * 220.0f;
        Engine::Image& tile =
            AddImage(root, "TitleTile", Engine::Color::White(), 36.0f, {190.0f, 190.0f}, {x, 380.0f});
        Engine::Image& picture = AddImage(tile.GetTransform(), "Picture", Engine::Color::White(), 0.0f,
                                          {140.0f, 140.0f}, {0.0f, 0.0f});
        // The emoji is part of the sprite's name, which gives the three pictures different names.
        picture.SetSprite(Engine::Sprite::FromEmoji(std::string("loading-") + TitleTiles[i], TitleTiles[i]));
        picture.SetPreserveAspect(true);
    }
    AddText(root, "Varnex Tiles", 110, {1000.0f, 140.0f}, {0.0f, 120.0f}).SetBold(true);
    AddText(root, "", 54, {1000.0f, 80.0f}, {0.0f, 10.0f})
        .GetGameObject()
        .AddComponent<OrventFramework::LanguageText>("loading_subtitle");

    // Track and bar share one size and position. The track is added first, so it stays visible
    // just where the bar is not yet filled.
    AddImage(root, "LoadingTrack", BarTrack, 28.0f, {760.0f, 56.0f}, {0.0f, -460.0f});
    Engine::Image& bar = AddImage(root, "LoadingImage", BarFill, 28.0f, {760.0f, 56.0f}, {0.0f, -460.0f});
    // Loading adds each frame's time to the current fill amount, so any other start would shorten
    // the wait for a full bar.
    bar.SetFillAmount(0.0f);
    Engine::Text& label = AddText(root, "0%", 48, {400.0f, 70.0f}, {0.0f, -540.0f});

    // Loading keeps plain pointers to the bar and label, so neither may be destroyed while its
    // routine still runs.
    world.CreateObject("Loading").AddComponent<Loading>(bar, label, gameSceneIndex);
    // After the loader, which starts the SDK and with it the badges' pictures, so the badge finds
    // its picture on its first frame; a tap on it opens the age notice.
    OrventSDK::ComplianceTemplates::AddAgeBadge(root.GetGameObject(), AgeBadgeAt, AgeBadgeSize);
}

}  // namespace

void RegisterLoadingScene(Engine::World& world, int index, int gameSceneIndex) {
    // The index is captured by value because the builder is called after this function has
    // returned.
    world.Scenes().Register(index, std::string(LoadingSceneName), [gameSceneIndex](Engine::World& scene) {
        BuildLoadingScene(scene, gameSceneIndex);
    });
}

}  // namespace Varnex
