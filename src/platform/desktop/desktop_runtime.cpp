#include "platform/desktop/desktop_runtime.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "platform/desktop/font_set.h"
#include "platform/desktop/font_text_measurer.h"
#include "platform/desktop/frame_statistics.h"
#include "platform/desktop/gl_window.h"
#include "platform/desktop/input_translator.h"
#include "platform/desktop/renderer.h"
#include "platform/desktop/screenshot_writer.h"
#include "platform/desktop/sdl_audio_backend.h"
#include "platform/desktop/sound_synthesiser.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/text_measurer.h"
#include "platform/engine/world.h"

namespace Desktop {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFixedStep = 1.0f / 60.0f;
constexpr auto kFramePeriod = std::chrono::microseconds(16667);
// A stall (a dragged window, a debugger) must not turn into one huge game step.
constexpr float kLongestStep = 0.1f;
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

DesktopRuntime::DesktopRuntime() = default;
DesktopRuntime::~DesktopRuntime() = default;

std::unique_ptr<Engine::AudioBackend> DesktopRuntime::OpenAudio() {
    return SdlAudioBackend::Open();
}

int DesktopRuntime::Run(Engine::World& world, const DesktopOptions& options) {
    _started = Clock::now();
    if (!Open(world, options)) {
        return 1;
    }
    const int status = Loop(world, options);
    // GL objects go before their context; the fonts stay, the world's text layout measures with them.
    _renderer.reset();
    _window.reset();
    return status;
}

bool DesktopRuntime::Open(Engine::World& world, const DesktopOptions& options) {
    _fonts = FontSet::Open();
    if (!_fonts) {
        return false;
    }
    world.Service<Engine::TextMeasurement>().SetMeasurer(std::make_unique<FontTextMeasurer>(_fonts));
    _sounds = std::async(std::launch::async, [] { return SoundSynthesiser().All(); });
    _window = GlWindow::Open({options.windowWidth, options.windowHeight, options.vsync, options.title});
    if (!_window) {
        return false;
    }
    _renderer = std::make_unique<Renderer>(_fonts, options.boardCache);
    _input = std::make_unique<InputTranslator>();
    return true;
}

bool DesktopRuntime::PollEvents(Engine::World& world) {
    SDL_Event event;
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
    const float dpiScale =
        window.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(window.x) : 1.0f;
    world.SetScreen({drawable.x, drawable.y, kBaseDpi * dpiScale});
    return drawable;
}

void DesktopRuntime::RegisterSoundsWhenMade(Engine::World& world) {
    if (_sounds.valid() && _sounds.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        for (auto& [path, clip] : _sounds.get()) {
            world.GetResources().RegisterClip(path, std::move(clip));
        }
    }
}

int DesktopRuntime::Loop(Engine::World& world, const DesktopOptions& options) {
    const bool bench = options.benchFrames > 0;
    int frames = bench ? options.benchFrames : options.frames;
    if (frames <= 0 && !options.screenshot.empty()) {
        frames = 1;
    }
    const bool stepped = frames > 0;
    FrameStatistics statistics;
    double firstFrame = 0.0;
    Clock::time_point previous = Clock::now();
    for (int frame = 0; !stepped || frame < frames; ++frame) {
        const Clock::time_point frameStart = Clock::now();
        if (!PollEvents(world)) {
            world.Quit();
            break;
        }
        const glm::ivec2 drawable = FollowWindow(world);
        RegisterSoundsWhenMade(world);
        const float wallStep = std::chrono::duration<float>(frameStart - previous).count();
        previous = frameStart;
        world.Tick(stepped ? kFixedStep : std::clamp(wallStep, 0.0f, kLongestStep));
        if (world.QuitRequested()) {
            break;
        }
        _renderer->Render(world, drawable);
        if (stepped && frame == frames - 1 && !options.screenshot.empty() &&
            !WriteScreenshot(options.screenshot, drawable)) {
            return 1;
        }
        _renderer->Present(drawable);
        _window->Swap();
        if (bench) {
            // Software drivers return long before the pixels are done; waiting makes the time real.
            glFinish();
            statistics.Add(MillisecondsSince(frameStart));
        }
        if (frame == 0) {
            firstFrame = MillisecondsSince(_started);
        }
        if (!stepped) {
            std::this_thread::sleep_until(frameStart + kFramePeriod);
        }
    }
    if (bench) {
        ReportBench(statistics, _window->DrawableSize(), options.boardCache, _renderer->Board().Redraws(),
                    firstFrame);
    }
    return 0;
}

}  // namespace Desktop
