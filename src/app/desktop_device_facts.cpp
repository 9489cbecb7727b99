#include "app/desktop_device_facts.h"

#include <SDL.h>

#include <string>

namespace Varnex {

OrventSDK::DeviceFacts DesktopDeviceFacts::Facts() {
    OrventSDK::DeviceFacts facts = _system.Facts();
    facts.systemMemoryMegabytes = SDL_GetSystemRAM();
    facts.processorType += " (" + std::to_string(SDL_GetCPUCount()) + " cores)";
    facts.operatingSystemFamily = SDL_GetPlatform();
    if (!_headless) {
        // The renderer asks for an OpenGL 3.3 core context on every desktop.
        facts.graphicsDeviceType = "OpenGLCore";
        facts.graphicsDeviceVersion = "OpenGL 3.3";
    }
    return facts;
}

}  // namespace Varnex
