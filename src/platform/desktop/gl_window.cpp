/*
 * Connects to the display through SDL, optionally on a background thread, and opens a window with
 * an OpenGL context. StartConnectingDisplay leaves its result in a shared future, which
 * ConnectDisplay collects before anything else uses SDL video. Open then sets the attributes,
 * creates the window and the context, and checks the GL version. Each failure logs a message,
 * releases the window and context made so far and returns null; on success the GlWindow owns both.
 */
#include "platform/desktop/gl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <future>
#include <string>

#include "platform/engine/log.h"

namespace Desktop {
namespace {

// Has to run before SDL_CreateWindow, because SDL picks the window's pixel format and the context
// version from these values.
void SetContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // Frames are drawn offscreen and only copied into the window, whose own buffers need no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

bool Connect() {
    // Video that is already up counts as connected, so ConnectDisplay can be called repeatedly
    // without initialising it again.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        return true;
    }
    Engine::Log::Error(
        std::string("Desktop: no display available (") + SDL_GetError() +
        "). Run it on a desktop, under a virtual X server (xvfb-run -a, Debian package xvfb) or with "
        "SDL_VIDEODRIVER=offscreen (needs libegl-mesa0).");
    return false;
}

// The connection StartConnectingDisplay began and nobody has waited for yet.
std::future<bool>& PendingConnection() {
    // A future from std::async waits in its destructor, so a connection nobody collected is still
    // finished at program exit.
    static std::future<bool> pending;
    return pending;
}

}  // namespace

void GlWindow::StartConnectingDisplay() {
    if (!PendingConnection().valid()) {
        // The async policy forces a real thread; the default could defer Connect until get() and
        // gain nothing.
        PendingConnection() = std::async(std::launch::async, Connect);
    }
}

bool GlWindow::ConnectDisplay() {
    // get() empties the future, so the background result is used once. A failure returns here
    // without a second attempt or message, while a later call tries again on its own thread.
    if (PendingConnection().valid() && !PendingConnection().get()) {
        return false;
    }
    // After a successful background connection this just finds video initialised; with none
    // started, it connects here.
    return Connect();
}

std::unique_ptr<GlWindow> GlWindow::Open(const WindowOptions& options) {
    if (!ConnectDisplay()) {
        return nullptr;
    }
    SetContextAttributes();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (window == nullptr) {
        Engine::Log::Error(std::string("Desktop: cannot create an OpenGL 3.3 window (") + SDL_GetError() +
                           "); install Mesa (Debian packages libgl1-mesa-dri and libegl-mesa0) or update the "
                           "graphics driver.");
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // Programs share their vertex stages, which takes separate stages (core from 4.1).
    if (context == nullptr || epoxy_gl_version() < 33 ||
        (epoxy_gl_version() < 41 && !epoxy_has_gl_extension("GL_ARB_separate_shader_objects"))) {
        Engine::Log::Error(
            std::string("Desktop: OpenGL 3.3 core with separate shader stages is not available (") +
            (context == nullptr ? SDL_GetError() : "the driver offers an older version") +
            "); install Mesa (Debian package libgl1-mesa-dri) or update the graphics driver.");
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // SDL returns 0 on success, so vsync ends up true only if it was both asked for and accepted.
    const bool vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    // Turned off explicitly, since a driver's default interval may be 1.
    if (!options.vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    return std::unique_ptr<GlWindow>(new GlWindow(window, context, vsync));
}

GlWindow::GlWindow(SDL_Window* window, void* context, bool vsync)
    : _window(window), _context(context), _vsync(vsync) {}

GlWindow::~GlWindow() {
    // Undone in reverse order of creation: the context needs its window, and the window needs the
    // video subsystem.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t GlWindow::Id() const {
    return SDL_GetWindowID(_window);
}

glm::ivec2 GlWindow::WindowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

glm::ivec2 GlWindow::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace Desktop
