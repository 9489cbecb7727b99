/*
 * Builds a self-playing board for timing the renderer and keeps it moving without input. The
 * scene's builder makes the camera, tiles, bar, confetti and HUD, then hands the tiles, the
 * particle system and the clock text to a FrameBenchDirector. From then on its Update drives
 * everything: a tile leaves the end of the board list for the bar, every third landing shrinks
 * three tiles away, and each goes back to the front of the list. Tiles are reused, never created
 * or destroyed, so the load stays steady.
 */
#include "app/frame_bench_scene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_kit.h"
#include "platform/engine/world.h"

namespace Varnex {
namespace {

using Engine::UIKit;

constexpr int Layers = 5;
constexpr int GridSize = 8;
constexpr int BarSlots = 7;
// Height between layers. The camera looks down the y axis, so this decides which tile covers
// which, not where a tile appears on screen.
constexpr float LayerDrop = 0.4f;
constexpr float BarZ = -5.0f;
// Shorter than FlightInterval, so at ordinary frame times a tile has landed before the next one
// leaves.
constexpr float FlightSeconds = 0.4f;
constexpr float FlightInterval = 0.5f;
constexpr float VanishSeconds = 0.25f;
constexpr float ConfettiInterval = 3.0f;

constexpr std::array<const char*, 12> Kinds{"🍎", "🍋", "🍇", "🥕", "🌽", "🍄", "🌸", "⭐", "🐟", "🍩", "🎈", "🔔"};
constexpr std::array<Engine::Color, 4> Faces{
    Engine::Color{1.0f, 0.95f, 0.86f, 1.0f}, Engine::Color{0.92f, 0.97f, 1.0f, 1.0f},
    Engine::Color{0.95f, 1.0f, 0.9f, 1.0f}, Engine::Color{1.0f, 0.92f, 0.95f, 1.0f}};

// Points at a tile's transform without owning it. `home` keeps the starting position, because the
// flight tween overwrites the transform's own.
struct BoardTile {
    Engine::Transform* transform = nullptr;
    Engine::Vector3 home{0.0f};
};

// Plays the level: flies the top tile into the bar, clears the bar in threes, fires confetti and
// ticks the HUD's clock, all on game time.
class FrameBenchDirector final : public Engine::Component {
  public:
    FrameBenchDirector(std::vector<BoardTile> tiles, Engine::ParticleSystem& confetti, Engine::Text& clock)
        : _board(std::move(tiles)), _confetti(&confetti), _clock(&clock) {}

  protected:
    void Update() override {
        const float step = GetWorld().Time().deltaTime;
        // Both timers add up game time. Subtracting the interval, not resetting to zero, carries
        // the remainder over: a timer at 0.52 restarts at 0.02, so the average rate does not
        // depend on the frame length. After a long frame, at most one flight starts per Update
        // until the timer has caught up.
        _sinceFlight += step;
        _sinceConfetti += step;
        if (_sinceFlight >= FlightInterval) {
            _sinceFlight -= FlightInterval;
            FlyNext();
        }
        if (_sinceConfetti >= ConfettiInterval) {
            _sinceConfetti -= ConfettiInterval;
            _confetti->Play();
        }
        const int seconds = static_cast<int>(GetWorld().Time().time);
        // The text is set only when the whole second changes, so the label is not rebuilt on every
        // frame. 65 seconds read 1:05, with the zero added below ten.
        if (seconds != _shownSeconds) {
            _shownSeconds = seconds;
            const std::string twoDigits = seconds % 60 < 10 ? "0" : "";
            _clock->SetText("用时 " + std::to_string(seconds / 60) + ":" + twoDigits +
                            std::to_string(seconds % 60));
        }
    }

  private:
    void FlyNext() {
        // With an empty board or a full bar this turn is simply dropped; the timer has already
        // been reduced, so the next try comes an interval later.
        if (_board.empty() || _bar.size() >= BarSlots) {
            return;
        }
        BoardTile tile = _board.back();
        _board.pop_back();
        const auto slot = static_cast<float>(_bar.size());
        // The tile joins the bar when it takes off, not when it lands, so its slot is reserved and
        // a following flight gets the next one.
        _bar.push_back(tile);
        // Slot 3 of the seven is the middle, at x = 0. Slot 0 lies at -3 * 1.05 = -3.15 and slot 6
        // at 3.15.
        const Engine::Vector3 target((slot - 3.0f) * 1.05f, 1.0f, BarZ);
        Engine::Tween::Move(*tile.transform, target, FlightSeconds)
            .SetEase(Engine::Ease::CubicOut)
            .OnComplete([this] { Landed(); });
    }

    void Landed() {
        // Counts landings over the whole run, so the bar is cleared at the 3rd, 6th, 9th and so
        // on, whatever kinds the tiles show.
        if (++_landed % 3 != 0) {
            return;
        }
        for (std::size_t i = 0; i < 3 && !_bar.empty(); ++i) {
            BoardTile tile = _bar.front();
            // The tile leaves the bar before its shrinking starts, which frees the slot at once.
            // Until the tween completes it is in neither list, and the copy captured by the
            // callback is what brings it back.
            _bar.erase(_bar.begin());
            Engine::Tween::Scale(*tile.transform, 0.0f, VanishSeconds)
                .SetEase(Engine::Ease::BackIn)
                .OnComplete([this, tile] { ReturnToBoard(tile); });
        }
    }

    // The vanished tile goes back under the board so the level keeps running for any length.
    void ReturnToBoard(BoardTile tile) {
        // Position and scale are both restored, because the flight moved the tile and the
        // vanishing tween left it at scale 0. The 0.96 must match the scale set in BuildBoard.
        tile.transform->SetPosition(tile.home);
        tile.transform->SetLocalScale(Engine::Vector3(0.96f));
        // FlyNext takes from the back, so the front is the end of the queue: a returned tile flies
        // again only after all tiles now on the board.
        _board.insert(_board.begin(), tile);
        // Closes the gaps left by removed tiles: each tile still in the bar slides to the place of
        // its present index, by the same formula as in FlyNext.
        for (std::size_t i = 0; i < _bar.size(); ++i) {
            Engine::Tween::Move(*_bar[i].transform, {(static_cast<float>(i) - 3.0f) * 1.05f, 1.0f, BarZ},
                                0.3f);
        }
    }

    std::vector<BoardTile> _board;
    std::vector<BoardTile> _bar;
    Engine::ParticleSystem* _confetti;
    Engine::Text* _clock;
    float _sinceFlight = 0.0f;
    float _sinceConfetti = 0.0f;
    int _landed = 0;
    // No real second equals -1, so the first Update writes the clock.
    int _shownSeconds = -1;
};

void BuildCamera(Engine::World& world) {
    Engine::GameObject& object = world.CreateObject("Bench Camera");
    // Pitched down by 90 degrees from above the board. World x then runs across the screen and z
    // up it, which is why the bar, at negative z, shows below the tiles.
    object.GetTransform().SetLocalPosition({0.0f, 20.0f, 0.0f});
    object.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.SetOrthographicSize(8.4f);
    camera.SetClearColor(Engine::Color::FromBytes(250, 236, 214));
}

// The board's tiles, bottom layer first, so the list's end is the top of the stack.
std::vector<BoardTile> BuildBoard(Engine::World& world) {
    std::vector<BoardTile> tiles;
    int made = 0;
    // Layer 0 is the highest, at y = 0, and layer 4 the lowest, at -1.6. Counting down puts layer
    // 0 last in the list, where FlyNext starts taking.
    for (int layer = Layers - 1; layer >= 0; --layer) {
        // Odd layers are shifted by half a tile in x and z, so their tiles lie across the joints
        // of the layers next to them.
        const float offset = layer % 2 == 0 ? 0.0f : 0.5f;
        for (int row = 0; row < GridSize; ++row) {
            for (int column = 0; column < GridSize; ++column) {
                const bool corner =
                    (row == 0 || row == GridSize - 1) && (column == 0 || column == GridSize - 1);
                // Leaving out the four corners gives 64 - 4 = 60 tiles per layer, 300 in all.
                if (corner) {
                    continue;
                }
                // Each tile gets a material of its own, as face colour, picture and depth differ
                // from tile to tile.
                auto material = std::make_shared<Engine::Material>();
                material->SetBaseColor(Faces[static_cast<std::size_t>(made) % Faces.size()]);
                // 7 and 12 share no factor, so twelve tiles in a row within a layer show twelve
                // different kinds. In layer 4 the first tile takes index 4 and the second (7 + 4)
                // % 12 = 11.
                const char* kind = Kinds[static_cast<std::size_t>(made * 7 + layer) % Kinds.size()];
                material->SetMainTexture(Engine::Sprite::FromEmoji(kind, kind));
                // Grows from 0 on the top layer to 1 on the lowest.
                material->SetFloat("_Depth", static_cast<float>(layer) * 0.25f);
                Engine::GameObject& tile = world.CreateObject("Bench Tile " + std::to_string(made++));
                // In layer 0, column 0 gives x = -3.25 and row 0 gives z = 4.45; in layer 1 they
                // become -3.75 and 4.95. The 1.2 moves the whole board up the screen, away from
                // the bar.
                const Engine::Vector3 home((static_cast<float>(column) - 3.5f - offset + 0.25f) * 1.0f,
                                           -LayerDrop * static_cast<float>(layer),
                                           (3.5f - static_cast<float>(row) + offset - 0.25f) * 1.0f + 1.2f);
                tile.GetTransform().SetLocalPosition(home);
                tile.GetTransform().SetLocalScale(Engine::Vector3(0.96f));
                tile.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Tile, material);
                tiles.push_back({&tile.GetTransform(), home});
            }
        }
    }
    return tiles;
}

void BuildBar(Engine::World& world) {
    Engine::GameObject& bar = world.CreateObject("Bench Bar");
    // The bar lies at y = 0.5, below the height of 1 at which tiles land, so they show on top of
    // it.
    bar.GetTransform().SetLocalPosition({0.0f, 0.5f, BarZ});
    bar.GetTransform().SetLocalScale({7.8f, 0.2f, 1.4f});
    auto material = std::make_shared<Engine::Material>();
    material->SetBaseColor(Engine::Color::FromBytes(176, 122, 84));
    bar.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Cube, material);
}

Engine::ParticleSystem& BuildConfetti(Engine::World& world) {
    Engine::GameObject& object = world.CreateObject("Bench Confetti");
    object.GetTransform().SetLocalPosition({0.0f, 5.0f, -2.0f});
    object.GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    Engine::ParticleBurst burst;
    burst.count = 120;
    // Gravity pulls along negative z, which is down the screen for this camera; a pull along y
    // would not show as falling.
    burst.gravity = {0.0f, 0.0f, -9.81f};
    return object.AddComponent<Engine::ParticleSystem>(burst);
}

// A white label filling its parent.
Engine::Text& Label(Engine::Transform& parent, const std::string& text, int fontSize) {
    return UIKit::Label(parent, "Label", text, {.fontSize = fontSize});
}

// Level, clock and coins along the top, and the pause button; answers the clock.
Engine::Text& BuildTopBar(Engine::Transform& canvas) {
    // Offsets count from these anchor points with y pointing up, so elements hung from the top
    // edge have a negative y.
    const Engine::Vector2 top{0.5f, 1.0f};
    const Engine::Vector2 topLeft{0.0f, 1.0f};
    const Engine::Vector2 topRight{1.0f, 1.0f};
    UIKit::Paint(UIKit::Element(canvas, "Top Bar", {1040.0f, 150.0f}, {0.0f, -100.0f}, top),
                 Engine::Color::FromBytes(120, 78, 52, 220), 40.0f);
    Label(UIKit::Element(canvas, "Level", {460.0f, 120.0f}, {0.0f, -100.0f}, top).GetTransform(),
          "第 37 关 Level 37", 48);
    Engine::Text& clock =
        Label(UIKit::Element(canvas, "Clock", {300.0f, 120.0f}, {190.0f, -100.0f}, topLeft).GetTransform(),
              "用时 0:00", 44);
    Engine::GameObject& coins =
        UIKit::Element(canvas, "Coins", {220.0f, 100.0f}, {-250.0f, -100.0f}, topRight);
    UIKit::Paint(coins, Engine::Color::FromBytes(255, 255, 255, 60), 50.0f);
    Engine::Transform& coinRow = coins.GetTransform();
    UIKit::Emoji(coinRow, "Coin", "🪙", {70.0f, 70.0f}, {55.0f, 0.0f})
        .GetRectTransform()
        .SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    Label(UIKit::Element(coinRow, "Amount", {140.0f, 100.0f}, {30.0f, 0.0f}).GetTransform(), "1,250", 44);
    Engine::GameObject& pause =
        UIKit::Element(canvas, "Pause", {110.0f, 110.0f}, {-80.0f, -100.0f}, topRight);
    UIKit::Paint(pause, Engine::Color::FromBytes(255, 140, 66), 30.0f);
    UIKit::Emoji(pause.GetTransform(), "Icon", "⏸️", {70.0f, 70.0f});
    return clock;
}

// The three tool buttons with their counts under the bar.
void BuildTools(Engine::Transform& canvas) {
    const std::array<const char*, 3> tools{"↩️", "💡", "🔀"};
    for (std::size_t i = 0; i < tools.size(); ++i) {
        // Places the three tools at x = -300, 0 and 300, around the middle of the bottom edge.
        const float x = (static_cast<float>(i) - 1.0f) * 300.0f;
        Engine::GameObject& button =
            UIKit::Element(canvas, "Tool", {220.0f, 160.0f}, {x, 150.0f}, {0.5f, 0.0f});
        UIKit::Paint(button, Engine::Color::FromBytes(92, 170, 255), 44.0f);
        UIKit::Emoji(button.GetTransform(), "Icon", tools[i], {100.0f, 100.0f});
        Engine::GameObject& badge =
            UIKit::Element(button.GetTransform(), "Count", {64.0f, 64.0f}, {-10.0f, -10.0f}, {1.0f, 1.0f});
        UIKit::Paint(badge, Engine::Color::FromBytes(235, 64, 52), 32.0f);
        Label(badge.GetTransform(), std::to_string(i + 1), 40);
    }
}

// The HUD over the whole screen; answers the clock the director ticks.
Engine::Text& BuildHud(Engine::World& world) {
    // The HUD is only drawn: its canvas takes no input, and the pause and tool elements get no
    // button component.
    Engine::Transform& canvas =
        UIKit::RootCanvas(world, "Bench HUD", {.receivesInput = false}).GetTransform();
    Engine::Text& clock = BuildTopBar(canvas);
    BuildTools(canvas);
    return clock;
}

}  // namespace

void RegisterFrameBenchScene(Engine::World& world, int index) {
    world.Scenes().Register(index, std::string(FrameBenchSceneName), [](Engine::World& scene) {
        BuildCamera(scene);
        std::vector<BoardTile> tiles = BuildBoard(scene);
        BuildBar(scene);
        Engine::ParticleSystem& confetti = BuildConfetti(scene);
        Engine::Text& clock = BuildHud(scene);
        // Added last because the director takes the tiles, confetti and clock built above. The
        // tile list is moved into it and must not be used here afterwards.
        scene.CreateObject("Bench Director")
            .AddComponent<FrameBenchDirector>(std::move(tiles), confetti, clock);
    });
}

}  // namespace Varnex
