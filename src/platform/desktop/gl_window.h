#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace Desktop {

struct WindowOptions {
    int width = 540;  // logical size; the drawable may be larger on high-DPI screens
    int height = 960;
    bool vsync = true;
    std::string title = "Varnex Tiles";
};

// The SDL window with its OpenGL 3.3 core context, current on the calling thread while it lives.
// Opening fails with one log line that says what to do: no display (run under a virtual X server
// or SDL's offscreen driver), or no OpenGL 3.3.
class GlWindow final {
  public:
    static std::unique_ptr<GlWindow> Open(const WindowOptions& options);
    // Begins connecting to the display on another thread (a few tens of milliseconds with the
    // keyboard's input method), for a caller with other work to do before it opens the window;
    // it must make no other SDL video call until ConnectDisplay or Open, which wait for it.
    static void StartConnectingDisplay();
    // Connects to the display, as Open does first; false (with the message) when there is none.
    // Making the window and its context takes much longer, and what only needs the media library
    // set up for video can start meanwhile.
    static bool ConnectDisplay();
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* Handle() const { return _window; }
    std::uint32_t Id() const;
    glm::ivec2 WindowSize() const;
    glm::ivec2 DrawableSize() const;
    // Whether the driver accepted a swap interval; headless drivers never throttle, so the loop
    // must not rely on it.
    bool VsyncRequested() const { return _vsync; }
    void Swap();

  private:
    GlWindow(SDL_Window* window, void* context, bool vsync);

    SDL_Window* _window;
    void* _context;
    bool _vsync;
};

}  // namespace Desktop
