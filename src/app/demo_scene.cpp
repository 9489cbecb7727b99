/*
 * Registers a small scene with a camera, three turning tiles and a button that makes them jump.
 * The builder functions create the objects, and a director component then holds pointers to them
 * and runs the scene: it starts the turning, logs what a ray from the screen centre hits, and
 * answers the button. When self-driving, it also presses that button once by itself, through the
 * world's pointer input.
 */
#include "app/demo_scene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/box_collider.h"
#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/physics.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/ui_kit.h"
#include "platform/engine/world.h"

namespace Varnex {
namespace {

// Shared by BuildTiles, which puts the tiles on this layer, and ReportPick, whose ray looks at no
// other.
constexpr int TileLayer = 8;
constexpr float PressAfterSeconds = 1.0f;

struct TileLook {
    const char* name;
    const char* emoji;
    Engine::Color color;
};

// BuildTiles centres the row on the middle entry of three, so a change in the number of looks
// needs a change to its positions as well.
constexpr std::array<TileLook, 3> TileLooks{{
    {"Tile Apple", "🍎", Engine::Color{1.0f, 0.86f, 0.86f, 1.0f}},
    {"Tile Star", "⭐", Engine::Color{1.0f, 0.97f, 0.82f, 1.0f}},
    {"Tile Leaf", "🍀", Engine::Color{0.86f, 1.0f, 0.88f, 1.0f}},
}};

// Runs the show: keeps the tiles turning, reports what the centre ray picks, and answers the button.
class DemoDirector final : public Engine::Component {
  public:
    DemoDirector(Engine::Camera& camera, std::vector<Engine::Transform*> tiles, Engine::Button& button,
                 bool selfDriving)
        : _camera(&camera), _tiles(std::move(tiles)), _button(&button), _selfDriving(selfDriving) {}

  protected:
    void Start() override {
        // The handler captures `this`, so it must not be called once the director is gone. Player
        // presses and the self-driven one both reach Jump this way.
        _subscription = _button->onClick.Subscribe([this] { Jump(); });
        for (Engine::Transform* tile : _tiles) {
            Turn(*tile);
        }
        Engine::Log::Info("Demo: " + std::to_string(_tiles.size()) + " tiles turning");
        ReportPick();
    }

    void Update() override {
        // `_pressed` makes this happen once; without it, a new press would be queued on every
        // update after the first second.
        if (_selfDriving && !_pressed && GetWorld().Time().time >= PressAfterSeconds) {
            _pressed = true;
            PressButton();
        }
    }

  private:
    // Each turn starts the next from its completion handler, so the tile keeps rotating without
    // any work in Update. The target is the current angle plus 90 degrees over 1.2 seconds, which
    // makes a full circle take about 4.8 seconds.
    void Turn(Engine::Transform& tile) {
        const Engine::Vector3 angles = tile.LocalEulerAngles();
        Engine::Tween::RotateLocal(tile, {angles.x, angles.y + 90.0f, angles.z}, 1.2f)
            .SetEase(Engine::Ease::SineInOut)
            .OnComplete([this, &tile] { Turn(tile); });
    }

    void Jump() {
        ++_jumps;
        for (Engine::Transform* tile : _tiles) {
            // Shrinking at once gives the tween something to grow from, and BackOut overshoots its
            // target before it settles.
            tile->SetLocalScale(Engine::Vector3(0.6f));
            Engine::Tween::Scale(*tile, 1.0f, 0.4f).SetEase(Engine::Ease::BackOut);
        }
        Engine::Log::Info("Demo: button pressed " + std::to_string(_jumps) + " time(s), the tiles jump");
    }

    void ReportPick() {
        const Engine::ScreenInfo& screen = GetWorld().Screen();
        const Engine::Vector2 centre(static_cast<float>(screen.width) * 0.5f,
                                     static_cast<float>(screen.height) * 0.5f);
        Engine::RaycastHit hit;
        // The mask 1 << 8 is 256, the tiles' layer alone. The camera hangs 10 units above the
        // tiles, well inside the ray's reach of 100, and the middle tile sits at x = 0 right below
        // it.
        const bool found = GetWorld().Service<Engine::Physics>().Raycast(_camera->ScreenPointToRay(centre),
                                                                         100.0f, 1 << TileLayer, hit);
        // `hit` is read only when the ray found something, as the other branch does not touch it.
        Engine::Log::Info(found ? "Demo: the ray from the screen centre hits " +
                                      hit.collider->GetGameObject().Name()
                                : std::string("Demo: the ray from the screen centre hits nothing"));
    }

    // A press and a release where the button is, through the same input path a player's tap takes.
    void PressButton() {
        // The button must have a canvas among its parents, as BuildButton arranges, because the
        // canvas converts the button's position to the screen point that pointer events use.
        const auto* canvas = _button->GetGameObject().GetComponentInParent<Engine::Canvas>();
        const Engine::Vector2 point = canvas->WorldToScreenPoint(_button->GetTransform().Position());
        Engine::Input& input = GetWorld().GetInput();
        // Press and release share pointer 0 and the same point, and are queued in this order so
        // that together they form one tap.
        input.PushPointer({Engine::PointerEvent::Kind::Press, 0, point});
        input.PushPointer({Engine::PointerEvent::Kind::Release, 0, point});
    }

    // The camera, tiles and button are not owned here; they belong to the scene and must live as
    // long as the director uses them.
    Engine::Camera* _camera;
    std::vector<Engine::Transform*> _tiles;
    Engine::Button* _button;
    bool _selfDriving;
    bool _pressed = false;
    int _jumps = 0;
    Engine::Subscription _subscription;
};

// Pitched by 90 degrees at a height of 10, the camera looks straight down on the tiles, which lie
// at y = 0.
Engine::Camera& BuildCamera(Engine::World& world) {
    Engine::GameObject& object = world.CreateObject("Demo Camera");
    object.GetTransform().SetLocalPosition({0.0f, 10.0f, 0.0f});
    object.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.SetOrthographicSize(4.0f);
    camera.SetClearColor(Engine::Color::FromBytes(250, 236, 214));
    return camera;
}

std::vector<Engine::Transform*> BuildTiles(Engine::World& world) {
    std::vector<Engine::Transform*> tiles;
    for (std::size_t i = 0; i < TileLooks.size(); ++i) {
        const TileLook& look = TileLooks[i];
        Engine::GameObject& tile = world.CreateObject(look.name);
        tile.SetLayer(TileLayer);
        // Gives x = -1.6, 0 and 1.6. The index becomes a float before 1 is subtracted, since an
        // unsigned 0 - 1 would wrap.
        tile.GetTransform().SetLocalPosition({(static_cast<float>(i) - 1.0f) * 1.6f, 0.0f, 0.0f});
        tile.GetTransform().SetLocalScale(Engine::Vector3(1.3f));
        // Each tile gets a material of its own, because colour and picture differ from tile to
        // tile.
        auto material = std::make_shared<Engine::Material>();
        material->SetBaseColor(look.color);
        material->SetMainTexture(Engine::Sprite::FromEmoji(look.name, look.emoji));
        tile.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Tile, material);
        tile.AddComponent<Engine::BoxCollider>();
        tiles.push_back(&tile.GetTransform());
    }
    return tiles;
}

Engine::Button& BuildButton(Engine::World& world) {
    Engine::Transform& canvas = Engine::UIKit::RootCanvas(world, "Demo Canvas").GetTransform();
    Engine::Image& face = Engine::UIKit::Panel(canvas, "Jump Button", {520.0f, 160.0f}, {0.0f, 320.0f},
                                               Engine::Color::FromBytes(255, 140, 66), 80.0f);
    face.GetRectTransform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // The button sits on the panel's own object, so the position PressButton aims at is that of
    // the visible face.
    auto& button = face.GetGameObject().AddComponent<Engine::Button>();
    Engine::UIKit::Label(face.GetTransform(), "Label", "跳一下 Jump", {.fontSize = 64});
    return button;
}

}  // namespace

void RegisterDemoScene(Engine::World& world, int index, bool selfDriving) {
    // Nothing is built here; the scene manager keeps the builder to run later, which is why
    // `selfDriving` is captured by value. Camera, tiles and button come before the director, whose
    // constructor needs them.
    world.Scenes().Register(index, std::string(DemoSceneName), [selfDriving](Engine::World& scene) {
        Engine::Camera& camera = BuildCamera(scene);
        std::vector<Engine::Transform*> tiles = BuildTiles(scene);
        Engine::Button& button = BuildButton(scene);
        scene.CreateObject("Demo Director")
            .AddComponent<DemoDirector>(camera, std::move(tiles), button, selfDriving);
    });
}

}  // namespace Varnex
