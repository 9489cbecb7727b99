#pragma once

#include <chrono>
#include <filesystem>
#include <future>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/frame_statistics.h"
#include "platform/engine/audio_backend.h"
#include "platform/engine/sprite.h"

namespace Engine {
class World;
}

namespace Desktop {

class DeferredAudioBackend;
class FontSet;
class GlWindow;
class InputTranslator;
class Renderer;

// What a desktop run was asked for.
struct DesktopOptions {
    int windowWidth = 540;  // logical size, portrait by default
    int windowHeight = 960;
    // Frames to render before the run ends; 0 runs until the window closes.
    int frames = 0;
    // Written from the last frame; a run with no frame count then renders one frame.
    std::filesystem::path screenshot;
    // Frames of the benchmark run: each is timed to the end of its drawing and a summary printed.
    int benchFrames = 0;
    // Frames marked as measured are timed to the end of their drawing even with no benchmark
    // frame count, for a caller that keeps its own figures (LastFrameMilliseconds).
    bool timeFrames = false;
    bool boardCache = true;
    bool vsync = true;
    // The world's sound device, which starts opening once the display is connected; null when
    // the world has none.
    DeferredAudioBackend* audio = nullptr;
    std::string title = "Varnex Tiles";
};

// The desktop run of a world: opens the window and the real fonts (and installs their metrics
// for the UI layout), registers the synthesised sounds (a moment after start: they are made on
// another thread at a low priority, begun once the first frame is shown, so that neither the first
// frame nor the next ones wait for them), builds the shader programs the first frame did not
// need once it is shown, and runs the frame loop
// poll input -> world.Tick(dt) -> draw -> swap until the window closes, the world quits or the
// asked-for frames are done. The screen size the world reports follows the window's drawable.
// Runs with a frame count step the world by exactly 1/60 s per frame so they are reproducible;
// interactive runs step by the wall time between frames, capped to 60 frames a second because
// headless drivers ignore vsync.
//
// A caller that drives the game itself (the autoplay bot) opens the runtime and asks for one frame
// at a time with the step it chooses; only the frames it marks count for the benchmark.
class DesktopRuntime final {
  public:
    DesktopRuntime();
    ~DesktopRuntime();
    DesktopRuntime(const DesktopRuntime&) = delete;
    DesktopRuntime& operator=(const DesktopRuntime&) = delete;

    // The mixer for the world's options, to hand to Open as well: its device opens on another
    // thread while the window is made and the first frame drawn; when none opens (one message
    // says so), the world's sounds are recorded instead of played.
    static std::unique_ptr<DeferredAudioBackend> Audio();

    // The process exit status: 0 after a normal end; 1 when the window, OpenGL or the text font
    // is missing (one message says which and how to fix it) or the screenshot cannot be written.
    int Run(Engine::World& world, const DesktopOptions& options);

    // Opens the window, its renderer and the fonts; false (with the message) when one is missing.
    bool Open(Engine::World& world, const DesktopOptions& options);
    // One frame: input, a world step of `seconds`, drawing and showing it. A `measured` frame is
    // timed for the benchmark; the others keep to 60 a second unless the run counts frames.
    // False once the run is over: the window closed, the world quit, the asked-for frames or
    // benchmark frames are done, or the screenshot could not be written.
    bool Frame(Engine::World& world, float seconds, bool measured);
    // The wall time of the last measured frame, to the end of its drawing.
    double LastFrameMilliseconds() const { return _lastFrameMilliseconds; }
    // The cheapest frame a run that draws offscreen can have: clears an offscreen buffer of the
    // drawable's size, copies it to the window and swaps; answers its wall time to the end of
    // the drawing.
    double FloorFrame();
    // Writes the last frame drawn as a PNG file; false (with a log line) when it cannot.
    bool WriteLastFrame(const std::filesystem::path& file) const;
    // Prints the benchmark summary when frames were measured and closes the window. The exit
    // status, as Run's.
    int Close();

  private:
    // False once the player closed the window.
    bool PollEvents(Engine::World& world);
    // Reports the window's drawable size to the world as its screen, and returns it.
    glm::ivec2 FollowWindow(Engine::World& world) const;
    void StartSoundSynthesis();
    void RegisterSoundsWhenMade(Engine::World& world);
    bool Counted() const { return _options.frames > 0 || _options.benchFrames > 0; }
    bool Timed() const { return _options.timeFrames || _options.benchFrames > 0; }

    DesktopOptions _options;
    std::shared_ptr<FontSet> _fonts;
    std::unique_ptr<GlWindow> _window;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<InputTranslator> _input;
    FrameStatistics _measured;
    std::future<std::vector<std::pair<std::string, Engine::AudioClipRef>>> _sounds;
    std::chrono::steady_clock::time_point _started;
    std::chrono::steady_clock::time_point _previousFrame;
    double _firstFrameMilliseconds = 0.0;
    double _lastFrameMilliseconds = 0.0;
    int _framesDrawn = 0;
    bool _failed = false;
};

}  // namespace Desktop
