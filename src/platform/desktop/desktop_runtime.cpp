/*
 * Runs the game on the desktop: opens fonts, display, window and renderer, then repeats frames
 * until the player or the world quits, a frame limit is reached or a screenshot fails. A frame
 * takes input and window size first, ticks the world, then renders and shows the result. Sounds
 * are synthesised on a background thread and handed to the world from the frame loop. Run ties
 * these together and must open before it loops and close after it, since the frames use the window
 * and renderer that Open makes.
 */
#include "platform/desktop/desktop_runtime.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "platform/desktop/background_priority.h"
#include "platform/desktop/deferred_audio_backend.h"
#include "platform/desktop/font_set.h"
#include "platform/desktop/font_text_measurer.h"
#include "platform/desktop/gl_window.h"
#include "platform/desktop/input_translator.h"
#include "platform/desktop/renderer.h"
#include "platform/desktop/screenshot_writer.h"
#include "platform/desktop/sdl_audio_backend.h"
#include "platform/desktop/shader_program.h"
#include "platform/desktop/sound_synthesiser.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/text_measurer.h"
#include "platform/engine/world.h"

namespace Desktop {
namespace {

using Clock = std::chrono::steady_clock;

// The game step of a counted run, whatever time the frame really took.
constexpr float kFixedStep = 1.0f / 60.0f;
// One sixtieth of a second, rounded to whole microseconds.
constexpr auto kFramePeriod = std::chrono::microseconds(16667);
// A stall (a dragged window, a debugger) must not turn into one huge game step.
constexpr float kLongestStep = 0.1f;
// The density reported when one window unit is one pixel; a drawable twice as wide as its window
// reports 320.
constexpr float kBaseDpi = 160.0f;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.*f", decimals, value);
    return text;
}

void ReportBench(const FrameStatistics& frames, glm::ivec2 size, bool boardCache, int boardRedraws,
                 double firstFrameMilliseconds) {
    std::cout << "frame bench: " << frames.Count() << " frames at " << size.x << "x" << size.y
              << ", board cache " << (boardCache ? "on" : "off") << ": mean " << Fixed(frames.Mean(), 2)
              << " ms, p99 " << Fixed(frames.Percentile(0.99), 2) << " ms, board redrawn " << boardRedraws
              << " times, first frame after " << Fixed(firstFrameMilliseconds, 0) << " ms, peak RSS "
              << Fixed(PeakResidentMegabytes(), 0) << " MB" << std::endl;
}

}  // namespace

// Defined here, where the included headers complete the types held by unique_ptr, which destroying
// them needs.
DesktopRuntime::DesktopRuntime() = default;
DesktopRuntime::~DesktopRuntime() = default;

std::unique_ptr<DeferredAudioBackend> DesktopRuntime::Audio() {
    // Nothing opens yet: the backend runs this function at StartOpening or at the first audio
    // call.
    return std::make_unique<DeferredAudioBackend>([] { return SdlAudioBackend::Open(); });
}

int DesktopRuntime::Run(Engine::World& world, const DesktopOptions& options) {
    if (!Open(world, options)) {
        return 1;
    }
    const bool bench = options.benchFrames > 0;
    // A screenshot is written at the last frame of a limit, so a run without one gets it here: the
    // bench's count, or a single frame. It has to follow Open, which overwrites _options with the
    // caller's.
    if (options.frames <= 0 && !options.screenshot.empty()) {
        _options.frames = bench ? options.benchFrames : 1;
    }
    bool running = true;
    while (running) {
        // Measured from the start of the previous frame, so its work and its sleep both count. A
        // stall of 2 seconds still steps the game by 0.1.
        const float wallStep = std::chrono::duration<float>(Clock::now() - _previousFrame).count();
        running = Frame(world, Counted() ? kFixedStep : std::clamp(wallStep, 0.0f, kLongestStep), bench);
    }
    return Close();
}

bool DesktopRuntime::Open(Engine::World& world, const DesktopOptions& options) {
    _started = Clock::now();
    _options = options;
    _fonts = FontSet::Open();
    if (!_fonts) {
        return false;
    }
    world.Service<Engine::TextMeasurement>().SetMeasurer(std::make_unique<FontTextMeasurer>(_fonts));
    if (!GlWindow::ConnectDisplay()) {
        return false;
    }
    // The sound device opens while the window and its context are made, which is most of the
    // start; not before the display is connected, so that the two never set up SDL at once.
    if (options.audio != nullptr) {
        options.audio->StartOpening();
    }
    _window = GlWindow::Open({options.windowWidth, options.windowHeight, options.vsync, options.title});
    if (!_window) {
        return false;
    }
    _renderer = std::make_unique<Renderer>(_fonts, options.boardCache);
    _input = std::make_unique<InputTranslator>();
    // Taken last, so the time spent opening does not go into the first game step.
    _previousFrame = Clock::now();
    return true;
}

bool DesktopRuntime::Frame(Engine::World& world, float seconds, bool measured) {
    const Clock::time_point frameStart = Clock::now();
    _previousFrame = frameStart;
    // Input, screen size and finished sounds are brought in before the tick, so the game sees them
    // in this same frame.
    if (!PollEvents(world)) {
        world.Quit();
        return false;
    }
    const glm::ivec2 drawable = FollowWindow(world);
    if (_framesDrawn == 1) {
        StartSoundSynthesis();
        // The programs the first frame did not draw with, and the driver's code for drawing
        // meshes, built under the loading screen rather than in a later screen's frames.
        ShaderProgram::BuildWaiting();
        _renderer->PrepareMeshDrawing();
    }
    RegisterSoundsWhenMade(world);
    world.Tick(seconds);
    // A quit asked for during the tick ends the run without drawing that frame.
    if (world.QuitRequested()) {
        return false;
    }
    _renderer->Render(world, drawable);
    ++_framesDrawn;
    // Written after rendering but before the frame is presented. With no limit, frames is 0 and
    // cannot match, because the count has just been raised to at least 1.
    if (_framesDrawn == _options.frames && !_options.screenshot.empty() &&
        !WriteScreenshot(_options.screenshot, drawable)) {
        _failed = true;
        return false;
    }
    _renderer->Present(drawable);
    _window->Swap();
    if (measured && Timed()) {
        // Software drivers return long before the pixels are done; waiting makes the time real.
        glFinish();
        _lastFrameMilliseconds = MillisecondsSince(frameStart);
        if (_options.benchFrames > 0) {
            _measured.Add(_lastFrameMilliseconds);
        }
    }
    if (_framesDrawn == 1) {
        // Counted from the start of Open, so it covers the whole start-up.
        _firstFrameMilliseconds = MillisecondsSince(_started);
    }
    if (!Counted()) {
        // Sleeping until a point in time takes the frame's work out of the wait: 5 ms of work
        // leaves about 11.7 ms, and an overdue frame does not wait.
        std::this_thread::sleep_until(frameStart + kFramePeriod);
    }
    // Whichever limit is reached first ends the run; a limit of 0 or less is ignored.
    const bool framesDone = _options.frames > 0 && _framesDrawn >= _options.frames;
    const bool benchDone = _options.benchFrames > 0 && _measured.Count() >= _options.benchFrames;
    return !framesDone && !benchDone;
}

double DesktopRuntime::FloorFrame() {
    const Clock::time_point start = Clock::now();
    _renderer->DrawFloor(_window->DrawableSize());
    _window->Swap();
    // Waits for the driver to finish, so the time covers the drawing and not just the sending of
    // commands.
    glFinish();
    return MillisecondsSince(start);
}

bool DesktopRuntime::WriteLastFrame(const std::filesystem::path& file) const {
    // The offscreen frame stays bound for reading after it was shown.
    return WriteScreenshot(file, _window->DrawableSize());
}

int DesktopRuntime::Close() {
    // The report reads the window and the renderer, so it comes before both are released.
    if (_measured.Count() > 0) {
        ReportBench(_measured, _window->DrawableSize(), _options.boardCache, _renderer->Board().Redraws(),
                    _firstFrameMilliseconds);
    }
    // GL objects go before their context; the fonts stay, the world's text layout measures with them.
    _renderer.reset();
    _window.reset();
    return _failed ? 1 : 0;
}

bool DesktopRuntime::PollEvents(Engine::World& world) {
    SDL_Event event;
    // A quit event is only noted, and the rest of the queue is still handled before the frame loop
    // hears of it.
    bool open = true;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            open = false;
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            world.SetApplicationPaused(true);
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESTORED) {
            world.SetApplicationPaused(false);
        } else {
            _input->Translate(event, world.GetInput(), _window->WindowSize(), _window->DrawableSize());
        }
    }
    return open;
}

glm::ivec2 DesktopRuntime::FollowWindow(Engine::World& world) const {
    const glm::ivec2 window = _window->WindowSize();
    const glm::ivec2 drawable = _window->DrawableSize();
    // A window of zero width would divide by zero, so it counts as unscaled.
    const float dpiScale =
        window.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(window.x) : 1.0f;
    world.SetScreen({drawable.x, drawable.y, kBaseDpi * dpiScale});
    return drawable;
}

void DesktopRuntime::StartSoundSynthesis() {
    _sounds = std::async(std::launch::async, [] {
        // The sounds are wanted within the loading screen's second or so, the frames at once.
        LowerThisThreadsPriority();
        return SoundSynthesiser().All();
    });
}

void DesktopRuntime::RegisterSoundsWhenMade(Engine::World& world) {
    // Waiting zero seconds just asks whether the result is there, so a frame does not stall on it.
    // get() then leaves the future invalid, which keeps the clips from being registered twice.
    if (_sounds.valid() && _sounds.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // The loop keeps the returned temporary alive until it ends, so its clips can be moved out
        // one by one.
        for (auto& [path, clip] : _sounds.get()) {
            world.GetResources().RegisterClip(path, std::move(clip));
        }
    }
}

}  // namespace Desktop
