/*
 * Drives the running game through its screens, feeds each measured frame's milliseconds into
 * per-screen statistics and prints them against the floor frames. RunScreenBench opens the window,
 * lets Run walk the screens in a fixed order and reports even when the walk stopped early. Time,
 * Settle and Until advance the game through Step, and of the game's frames only those stepped by
 * Time are counted. Step's false, once the window has closed, travels back up and ends the walk.
 * The order matters, since each part starts from the screen the one before left behind.
 */
#include "app/screen_bench.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/vec2.hpp>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/game_scene.h"
#include "game/camera_behavior.h"
#include "game/game_controller.h"
#include "game/help_button_type.h"
#include "game/level.h"
#include "game/level_controller.h"
#include "game/level_database.h"
#include "game/matchable_object_behavior.h"
#include "game/slots_controller.h"
#include "platform/desktop/desktop_runtime.h"
#include "platform/desktop/frame_statistics.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/world.h"
#include "platform/hosts/advert_card.h"
#include "platform/hosts/shell_texts.h"
#include "screens/daily/daily_reward_controller.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/level_selection/level_selection_behavior.h"
#include "screens/loading/loading_scene.h"
#include "screens/menu/main_menu_behavior.h"
#include "screens/pause/game_pause_canvas_behavior.h"
#include "screens/results/level_complete_canvas_behavior.h"
#include "screens/results/level_failed_canvas_behavior.h"
#include "screens/store/store_canvas_behavior.h"

namespace Varnex {
namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
// Long enough for a screen's closing animation and whatever it brings back.
constexpr float SettleSeconds = 1.0f;
constexpr int PatienceFrames = 60 * 30;
constexpr float TapInterval = 0.5f;
constexpr const char* DailyCanvasName = "Daily Reward Canvas";
constexpr const char* LevelGridCanvasName = "Level Selection Canvas";
// How long the menu may take to open today's reward by itself.
constexpr int DailyWaitFrames = 120;

// `name` is the key: timing the same name again adds to its frames, which is how several build-ups
// make one figure.
struct ScreenFigures {
    std::string name;
    Desktop::FrameStatistics frames;
};

// Drives the game from screen to screen through the screens' own operations and keeps each
// screen's frame times.
class ScreenBench final {
  public:
    ScreenBench(Engine::World& world, Desktop::DesktopRuntime& runtime, int frames,
                std::filesystem::path screenshots)
        : _world(world), _runtime(runtime), _frames(frames), _screenshots(std::move(screenshots)) {}

    // False once the window closed or the game did not reach a screen.
    bool Run();
    void Report(std::ostream& out, glm::ivec2 size) const;

  private:
    bool ReachMenu();
    bool BuildUpAndPlay();
    bool Time(const std::string& name, const std::function<bool()>& going = {});
    bool Settle(float seconds);
    bool Until(const std::function<bool()>& condition);
    bool Step(bool measured);
    void TimeFloor();
    void TapBestTile();
    bool CanvasShown(const char* name) const;
    static int LargestLevel();

    Engine::World& _world;
    Desktop::DesktopRuntime& _runtime;
    int _frames;
    // Where each screen's last timed frame is written, named after the screen; empty: nowhere.
    std::filesystem::path _screenshots;
    // Takes the floor frames from both ends of the run, so its mean spreads over any drift in
    // between.
    Desktop::FrameStatistics _floor;
    std::vector<ScreenFigures> _screens;
    // Once set it stays set, and Step asks for no further frames.
    bool _closed = false;
};

bool ScreenBench::Run() {
    TimeFloor();
    if (!ReachMenu()) {
        return false;
    }
    // No settling before this: the panel has only just opened, so its opening animation is
    // counted.
    if (!Time("daily panel")) {
        return false;
    }
    DailyRewardController::Hide();
    if (!Settle(SettleSeconds) || !Time("menu")) {
        return false;
    }
    // As the menu's Levels button does: the menu leaves first, and the grid fades in once it has
    // gone. The leaving's frames are those "menu leaving" times.
    MainMenuBehavior::Instance().SelectLevelButton();
    if (!Until([this] { return CanvasShown(LevelGridCanvasName); }) || !Time("level grid")) {
        return false;
    }
    LevelSelectionBehavior::Instance().BackButton();
    if (!Settle(SettleSeconds) || !BuildUpAndPlay()) {
        return false;
    }
    // Each entry opens its overlay and hands back the function that closes it. They run over the
    // level left by BuildUpAndPlay, and opening happens right before Time so the first frames
    // count.
    const std::array<std::pair<const char*, std::function<std::function<void()>()>>, 5> overlays{{
        {"store",
         [] {
             StoreCanvasBehavior::Show(GameCanvasBehavior::ToolButton(HelpButtonType::Tip));
             return [] { StoreCanvasBehavior::Instance().CloseButton(); };
         }},
        {"pause",
         [] {
             GamePauseCanvasBehavior::Show();
             return [] { GamePauseCanvasBehavior::Instance().CloseButton(); };
         }},
        {"advert card",
         [this] {
             // Parsed without exceptions: a missing or malformed file gives a discarded value
             // instead of throwing.
             std::ifstream shellSettings(_world.GetResources().AssetDirectory() / "hosts/android_shell.json");
             const Hosts::ShellTexts texts =
                 Hosts::ShellTexts::FromSettings(nlohmann::json::parse(shellSettings, nullptr, false), "en");
             Hosts::AdvertCard& card =
                 Hosts::AdvertCard::Show(_world, Hosts::AdvertCard::Kind::Interstitial, texts, {});
             return [&card] { card.Close(); };
         }},
        {"level complete",
         [] {
             LevelCompleteCanvasBehavior::Show();
             return [] { LevelCompleteCanvasBehavior::Hide(); };
         }},
        {"level failed",
         [] {
             LevelFailedCanvasBehavior::Show();
             return [] { LevelFailedCanvasBehavior::Hide(); };
         }},
    }};
    for (const auto& [name, open] : overlays) {
        const std::function<void()> close = open();
        if (!Time(name)) {
            return false;
        }
        close();
        if (!Settle(SettleSeconds)) {
            return false;
        }
    }
    TimeFloor();
    return true;
}

bool ScreenBench::ReachMenu() {
    _world.Scenes().LoadScene(std::string(LoadingSceneName));
    if (!Until([] { return GameController::HasInstance(); })) {
        return false;
    }
    // Today's reward opens over the menu by itself on a first start, a moment after the menu; a
    // run with saved progress opens it by hand. Either way its opening is timed.
    const auto dailyShown = [this] { return CanvasShown(DailyCanvasName); };
    // The panel is looked for before each step, so one that is already up costs no frame;
    // otherwise the wait ends after 120 frames, two seconds of game time.
    for (int frame = 0; frame < DailyWaitFrames && !dailyShown(); ++frame) {
        if (!Step(false)) {
            return false;
        }
    }
    if (!dailyShown()) {
        DailyRewardController::Show();
    }
    return true;
}

bool ScreenBench::CanvasShown(const char* name) const {
    const Engine::GameObject* canvas = _world.Find(name);
    return canvas != nullptr && canvas->GetComponent<Engine::Canvas>()->Enabled();
}

// The level with the most tiles: its build-up is the longest and its board the busiest to draw.
int ScreenBench::LargestLevel() {
    const std::vector<Level>& levels = GameController::GetLevelDatabase().levels;
    // Of equally full levels the first is taken. The result is the position in the list, which
    // serves as the level id.
    const auto largest = std::max_element(levels.begin(), levels.end(), [](const Level& a, const Level& b) {
        return a.GetAmountOfFilledCells() < b.GetAmountOfFilledCells();
    });
    return static_cast<int>(largest - levels.begin());
}

bool ScreenBench::BuildUpAndPlay() {
    const int level = LargestLevel();
    // As the menu's Play button does: the level is built only once the menu has left. Its leaving
    // is timed on its own.
    MainMenuBehavior::Hide(false);
    // Counts down the wait in steps: with 3 the condition is true at 3, 2 and 1 and false at 0, so
    // three frames are timed, unless `_frames` is smaller and ends it first.
    int leaving = Engine::World::StepsFor(MainMenuBehavior::PlayDelay, FrameSeconds);
    if (!Time("menu leaving", [&leaving] { return leaving-- > 0; })) {
        return false;
    }
    GameController::SetCurrentLevelId(level);
    GameController::SetActualLevelId(level);
    // Build-ups are short: the level is built again until the frames are counted.
    while (_screens.empty() || _screens.back().name != "build-up" ||
           _screens.back().frames.Count() < _frames) {
        // A level still building or on the board is cleared before the next round. With 100 frames
        // wanted and a build-up of 40, the rounds add 40, 40 and 20.
        if (LevelController::IsBuilding() || !LevelController::MatchableObjects().empty()) {
            LevelController::DisposeLevelQuickly();
            if (!Settle(SettleSeconds)) {
                return false;
            }
        }
        GameController::LoadLevel(level);
        GameCanvasBehavior::SetLevelNumber(level);
        GameCanvasBehavior::Show();
        if (!Time("build-up", [] { return LevelController::IsBuilding(); })) {
            return false;
        }
    }
    // The last round can stop in the middle of a build-up, so the bench waits here until the board
    // takes taps.
    if (!Until([] { return GameCanvasBehavior::RaycasterEnabled(); })) {
        return false;
    }
    // Starting at the full interval makes the first timed frame tap at once; after that about
    // thirty frames pass between taps.
    float sinceTap = TapInterval;
    return Time("play", [this, &sinceTap] {
        sinceTap += FrameSeconds;
        if (sinceTap >= TapInterval) {
            sinceTap = 0.0f;
            TapBestTile();
        }
        return true;
    });
}

// A free tile whose kind the bar holds most of, so the bar keeps clearing in threes.
void ScreenBench::TapBestTile() {
    // Taps are skipped while the canvas takes none, and the interval starts over all the same.
    if (!GameCanvasBehavior::RaycasterEnabled()) {
        return;
    }
    std::map<const MatchableObject*, int> inBar;
    for (const MatchableObjectBehavior* tile : SlotsController::ObjectsInSlots()) {
        ++inBar[tile->GetMatchableObject()];
    }
    const MatchableObjectBehavior* best = nullptr;
    for (const MatchableObjectBehavior* tile : LevelController::MatchableObjects()) {
        // The strict comparison keeps the first tile among equals, and a kind not in the bar
        // counts as 0. With two of one kind and one of another in the bar, a free tile of the
        // first kind wins wherever it stands in the list.
        if (tile->IsActive() &&
            (best == nullptr || inBar[tile->GetMatchableObject()] > inBar[best->GetMatchableObject()])) {
            best = tile;
        }
    }
    if (best == nullptr) {
        return;
    }
    const Engine::Vector3 screen =
        CameraBehavior::MainCamera().WorldToScreenPoint(best->GetTransform().Position());
    Engine::Input& input = _world.GetInput();
    // Both events go in before the same frame and at the same point, which makes them a tap and
    // not a drag.
    input.PushPointer({Engine::PointerEvent::Kind::Press, 0, {screen.x, screen.y}});
    input.PushPointer({Engine::PointerEvent::Kind::Release, 0, {screen.x, screen.y}});
}

// Adds `_frames` measured frames to the named screen's figures, or fewer when `going` turns false.
bool ScreenBench::Time(const std::string& name, const std::function<bool()>& going) {
    auto figures = std::find_if(_screens.begin(), _screens.end(),
                                [&name](const ScreenFigures& screen) { return screen.name == name; });
    if (figures == _screens.end()) {
        _screens.push_back({name, {}});
        // push_back may move the vector's storage, so the iterator is taken anew.
        figures = _screens.end() - 1;
    }
    // `frame` limits this call and Count the total for the name, so a later call only fills what
    // is still missing.
    for (int frame = 0; frame < _frames && figures->frames.Count() < _frames; ++frame) {
        // Running out of `going` is a normal end, told apart from a closed window by the true
        // result; this path writes no picture.
        if (going && !going()) {
            return true;
        }
        if (!Step(true)) {
            return false;
        }
        figures->frames.Add(_runtime.LastFrameMilliseconds());
    }
    if (!_screenshots.empty()) {
        std::string file = name;
        std::replace(file.begin(), file.end(), ' ', '-');
        _runtime.WriteLastFrame(_screenshots / (file + ".png"));
    }
    return true;
}

bool ScreenBench::Settle(float seconds) {
    const int frames = Engine::World::StepsFor(seconds, FrameSeconds);
    for (int frame = 0; frame < frames; ++frame) {
        if (!Step(false)) {
            return false;
        }
    }
    return true;
}

bool ScreenBench::Until(const std::function<bool()>& condition) {
    for (int frame = 0; frame < PatienceFrames && !condition(); ++frame) {
        if (!Step(false)) {
            return false;
        }
    }
    // Asked once more so that a condition met by the very last step still counts; running out of
    // patience gives false. Conditions are asked repeatedly, so they should change nothing.
    return condition();
}

bool ScreenBench::Step(bool measured) {
    // The short circuit keeps Frame from being called again after it has reported the window
    // closed.
    _closed = _closed || !_runtime.Frame(_world, FrameSeconds, measured);
    return !_closed;
}

void ScreenBench::TimeFloor() {
    for (int frame = 0; frame < _frames; ++frame) {
        _floor.Add(_runtime.FloorFrame());
    }
}

std::string Fixed(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

void ScreenBench::Report(std::ostream& out, glm::ivec2 size) const {
    out << "screen bench at " << size.x << "x" << size.y << ", " << _frames << " frames a screen:\n";
    const auto line = [&out](const std::string& name, const Desktop::FrameStatistics& frames) {
        // The width applies only to the next value, so it is set again for each; the left
        // alignment is for the name alone and is switched back before the numbers.
        out << "  " << std::left << std::setw(16) << name << std::right << "mean " << std::setw(6)
            << Fixed(frames.Mean(), 2) << " ms  p99 " << std::setw(6) << Fixed(frames.Percentile(0.99), 2)
            << " ms";
    };
    line("floor", _floor);
    out << "\n";
    for (const ScreenFigures& screen : _screens) {
        line(screen.name, screen.frames);
        // The tiny lower bound keeps the division defined when no floor time was taken. A mean of
        // 6 ms over a floor of 4 ms prints as 1.5x.
        out << "  " << Fixed(screen.frames.Mean() / std::max(_floor.Mean(), 1e-6), 1) << "x floor\n";
    }
}

// A bare window's peak resident memory, from a child process of this program run with the same
// window size: as it is, and once it has drawn with a shader. Both are 0 when it cannot be run or
// says nothing.
struct BareWindowMemory {
    double megabytes = 0.0;
    double shadedMegabytes = 0.0;
};

BareWindowMemory MeasureBareWindow(glm::ivec2 windowSize, int frames) {
    char self[4096];
    // readlink writes no terminating zero, so the length it returns bounds the string below.
    // /proc/self/exe is Linux's link to the running program.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length <= 0) {
        return {};
    }
    // popen hands this to a shell; the quotes keep a path with spaces in one piece.
    const std::string command = "'" + std::string(self, static_cast<std::size_t>(length)) +
                                "' --bench-bare " + std::to_string(frames) + " --window " +
                                std::to_string(windowSize.x) + "x" + std::to_string(windowSize.y);
    // pclose as the deleter closes the pipe and waits for the child when the function returns.
    std::unique_ptr<FILE, int (*)(FILE*)> child(popen(command.c_str(), "r"), pclose);
    if (!child) {
        return {};
    }
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), child.get()) != nullptr) {
        output += buffer;
    }
    // The dot does not match a line break, so the figure has to stand on the same line as the
    // frame count.
    static const std::regex plain("frames at .*peak RSS ([0-9.]+) MB");
    static const std::regex shaded("shaded triangle: peak RSS ([0-9.]+) MB");
    const auto figure = [&output](const std::regex& pattern) {
        std::smatch found;
        return std::regex_search(output, found, pattern) ? std::stod(found[1].str()) : 0.0;
    };
    return {figure(plain), figure(shaded)};
}

}  // namespace

int RunScreenBench(Engine::World& world, const Desktop::DesktopOptions& desktop, int frames,
                   std::ostream& out) {
    if (world.Scenes().IndexOf(GameSceneName) < 0 || world.Scenes().IndexOf(LoadingSceneName) < 0) {
        return 1;
    }
    Desktop::DesktopOptions options = desktop;
    options.timeFrames = true;
    // The screenshot option names a folder here, written by the bench itself.
    options.screenshot.clear();
    Desktop::DesktopRuntime runtime;
    if (!runtime.Open(world, options)) {
        return 1;
    }
    ScreenBench bench(world, runtime, frames, desktop.screenshot);
    const bool finished = bench.Run();
    bench.Report(out, {desktop.windowWidth, desktop.windowHeight});
    const double peak = Desktop::PeakResidentMegabytes();
    const int status = runtime.Close();
    const BareWindowMemory bare = MeasureBareWindow({desktop.windowWidth, desktop.windowHeight}, frames);
    // A bare window figure of 0 leaves the whole peak as the game's own. With a peak of 300 MB and
    // a bare window of 180 MB, 120 MB is printed.
    out << "  memory: peak RSS " << Fixed(peak, 0) << " MB, a bare window with two framebuffers "
        << Fixed(bare.megabytes, 0) << " MB: the game's own " << Fixed(peak - bare.megabytes, 0) << " MB\n"
        << "          the bare window once it has drawn with a shader " << Fixed(bare.shadedMegabytes, 0)
        << " MB: the game's own beyond the driver's shader compiler " << Fixed(peak - bare.shadedMegabytes, 0)
        << " MB\n";
    if (!finished) {
        out << "  (the run stopped before every screen was timed)\n";
    }
    // A run cut short shows only in the text; the status is what closing the runtime returned.
    return status;
}

}  // namespace Varnex
