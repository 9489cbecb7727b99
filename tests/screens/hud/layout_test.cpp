/*
 * Checks that screen elements neither overlap one another nor leave the window, at nine window
 * sizes. Each test builds a PlayScene at the size under test, turns elements into pixel rectangles
 * through the camera or canvas that places them, and passes the named boxes to one pairwise check.
 * Sharing screen pixels is what lets the 3D board be compared with UI elements. The size is set
 * before the scene is built, and a frame runs after the banner goes up, before anything is
 * measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/camera_behavior.h"
#include "game/help_button_behavior.h"
#include "game/level_controller.h"
#include "game/level_database_loader.h"
#include "game/matchable_object_behavior.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/hosts/advert_card.h"
#include "screens/daily/daily_screen_builder.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/hud/play_scene.h"

namespace Varnex {
namespace {

// The name serves only the failure messages, so that a failing pair can be told apart.
struct Box {
    std::string name;
    Engine::Rect pixels;
};

// Strict comparisons let boxes share an edge: with a at x 0 and width 10, a box starting at x 10
// does not overlap it, as 10 < 10 is false.
bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Needs at least one point, since both corners start from the first one. Starting from zero
// instead would stretch the box to the origin for points that all lie far from it.
Engine::Rect Bounds(const std::vector<Engine::Vector2>& points) {
    Engine::Vector2 low = points.front();
    Engine::Vector2 high = points.front();
    for (const Engine::Vector2& point : points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return Engine::Rect::FromMinMax(low, high);
}

// A UI element's rectangle on the screen, through its root canvas (and that canvas's camera).
Engine::Rect OnScreen(const Engine::Transform& element) {
    // The caller must pass an element that really has a RectTransform, as the cast does not check.
    const auto& rect = static_cast<const Engine::RectTransform&>(element);
    const Engine::Canvas& root = element.GetGameObject().GetComponentInParent<Engine::Canvas>()->RootCanvas();
    std::vector<Engine::Vector2> points;
    for (const Engine::Vector3& corner : rect.WorldCorners()) {
        // A canvas drawn by a camera needs its corners projected through that camera, while a
        // canvas without one maps world points to pixels itself.
        if (const Engine::Camera* camera = root.RenderCamera()) {
            points.push_back(Engine::Vector2(camera->WorldToScreenPoint(corner)));
        } else {
            points.push_back(root.WorldToScreenPoint(corner));
        }
    }
    return Bounds(points);
}

// Every board tile's cell as seen by the board camera.
Engine::Rect BoardOnScreen() {
    const Engine::Camera& camera = CameraBehavior::MainCamera();
    std::vector<Engine::Vector2> points;
    for (const MatchableObjectBehavior* tile : LevelController::MatchableObjects()) {
        // The position is taken as the middle of a cell one unit wide on the x-z plane: a tile at
        // x 2, z 3 covers x 1.5 to 2.5 and z 2.5 to 3.5. All four corners are projected, so the
        // bounds hold whatever the camera's tilt. At least one tile must stand, or Bounds has no
        // first point.
        const Engine::Vector3 centre = tile->GetTransform().Position();
        for (const float dx : {-0.5f, 0.5f}) {
            for (const float dz : {-0.5f, 0.5f}) {
                points.push_back(
                    Engine::Vector2(camera.WorldToScreenPoint(centre + Engine::Vector3(dx, 0.0f, dz))));
            }
        }
    }
    return Bounds(points);
}

void ExpectApartAndOnScreen(const std::vector<Box>& boxes, const Engine::ScreenInfo& screen) {
    // Half a pixel of slack for rounding at the window's edges.
    const Engine::Rect window{-0.5f, -0.5f, static_cast<float>(screen.width) + 1.0f,
                              static_cast<float>(screen.height) + 1.0f};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Engine::Rect& a = boxes[i].pixels;
        EXPECT_TRUE(window.Contains(a.Min()) && window.Contains(a.Max()))
            << boxes[i].name << " leaves the window";
        // Starting after i compares each pair once and keeps a box from being tested against
        // itself.
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(Overlap(a, boxes[j].pixels)) << boxes[i].name << " overlaps " << boxes[j].name;
        }
    }
}

// The shipped levels with the widest first layer and with the most layers, and level 60.
std::vector<int> LargestLevels(const LevelDatabase& levels) {
    int widest = 0;
    int deepest = 0;
    for (int id = 0; id < static_cast<int>(levels.levels.size()); ++id) {
        const Level& level = levels.levels[static_cast<std::size_t>(id)];
        // The strict comparison keeps the earliest level when several tie, here and for the layer
        // count below.
        if (level.FirstLayerSize() > levels.levels[static_cast<std::size_t>(widest)].FirstLayerSize()) {
            widest = id;
        }
        if (level.AmountOfLayers() > levels.levels[static_cast<std::size_t>(deepest)].AmountOfLayers()) {
            deepest = id;
        }
    }
    // Ids count from zero, so 59 is level 60. A database of 40 levels falls back to its last id,
    // 39.
    std::vector<int> ids{widest, deepest, std::min(59, static_cast<int>(levels.levels.size()) - 1)};
    // Sorting comes first because unique drops only neighbouring duplicates: 59, 12, 59 becomes
    // 12, 59, 59 and then 12, 59.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// The world here exists only to provide the asset loader. The database is copied to the heap so
// that it outlives both this world and the load result, and PlayScene can own it.
std::unique_ptr<LevelDatabase> ShippedLevels() {
    Engine::World assets{{.assetDirectory = VARNEX_ASSET_DIR}};
    const LevelDatabaseLoad load = LevelDatabaseLoader::Load(assets.GetResources());
    EXPECT_TRUE(load.Ok());
    return std::make_unique<LevelDatabase>(*load.database);
}

class LayoutTest : public testing::TestWithParam<Engine::ScreenInfo> {
  protected:
    // Call this once, before measuring. The banner is added to a scene that is already built, and
    // the last frame lets the engine process it.
    void Build(PlayScene& scene) {
        scene.world.SetScreen(GetParam());
        scene.Build();
        Hosts::BannerStrip::Show(scene.world, Hosts::ShellTexts());
        scene.world.Tick(1.0f / 60.0f);
    }

    Box Banner(const PlayScene& scene) const {
        return {"banner", OnScreen(scene.Named("DesktopShellBanner/Strip"))};
    }
};

// The sizes cover tall phones, tablets near 3:4 and landscape windows, with some proportions
// repeated at a second scale to catch fixed pixel offsets. The suffix, such as 1080x1920, must be
// unique and hold only letters, digits and underscores for GoogleTest to accept it.
INSTANTIATE_TEST_SUITE_P(Windows, LayoutTest,
                         testing::Values(Engine::ScreenInfo{540, 960}, Engine::ScreenInfo{1080, 1920},
                                         Engine::ScreenInfo{1080, 2340}, Engine::ScreenInfo{1080, 2400},
                                         Engine::ScreenInfo{768, 1024}, Engine::ScreenInfo{1536, 2048},
                                         Engine::ScreenInfo{2048, 2732}, Engine::ScreenInfo{960, 540},
                                         Engine::ScreenInfo{1920, 1080}),
                         [](const testing::TestParamInfo<Engine::ScreenInfo>& window) {
                             return std::to_string(window.param.width) + "x" +
                                    std::to_string(window.param.height);
                         });

TEST_P(LayoutTest, TheLargestBoardsLeaveTheHudTheBarAndTheBannerClear) {
    PlayScene scene(ShippedLevels());
    Build(scene);
    for (const int level : LargestLevels(*scene.database)) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        scene.StartLevel(level);
        scene.Advance(0.5f);
        // Together with the three tools below this makes eight boxes, so 28 pairs are compared for
        // each level.
        std::vector<Box> boxes{{"board", BoardOnScreen()},
                               {"slot bar", OnScreen(GameCanvasBehavior::SlotsTransform())},
                               {"level label", OnScreen(GameCanvasBehavior::LevelNumberTransform())},
                               {"pause button", OnScreen(GameCanvasBehavior::PauseButton())},
                               Banner(scene)};
        for (const HelpButtonType tool :
             {HelpButtonType::Revert, HelpButtonType::Tip, HelpButtonType::Shuffle}) {
            boxes.push_back({"tool " + std::to_string(static_cast<int>(tool)),
                             OnScreen(GameCanvasBehavior::ToolButton(tool).GetTransform())});
        }
        ExpectApartAndOnScreen(boxes, GetParam());
        // Clears the board so that the next turn starts, and is measured, without this level's
        // tiles.
        LevelController::DisposeLevelQuickly();
    }
}

TEST_P(LayoutTest, TheMenuPanelsAndTheirButtonsStayOffTheBannerStrip) {
    PlayScene scene;
    Build(scene);
    // PlayScene does not build the daily screen, so it is added here and given a frame of its own
    // before its panel is measured.
    DailyScreenBuilder::Build(scene.world);
    scene.world.Tick(1.0f / 60.0f);
    const Box banner = Banner(scene);
    // Each screen is checked against the banner in its own call, because panels of different
    // screens may cover the same area. The level grid and its back button share a screen, so they
    // are also checked against each other.
    ExpectApartAndOnScreen({banner, {"daily panel", OnScreen(scene.Named("Daily Reward Canvas/Panel"))}},
                           GetParam());
    ExpectApartAndOnScreen({banner, {"store panel", OnScreen(scene.Named("Store Canvas/Back/Back Panel"))}},
                           GetParam());
    ExpectApartAndOnScreen({banner,
                            {"level grid", OnScreen(scene.Named("Level Selection Canvas/Scroll View"))},
                            {"levels back", OnScreen(scene.Named("Level Selection Canvas/Back Button"))}},
                           GetParam());
}

}  // namespace
}  // namespace Varnex
