#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <map>

#include "platform/engine/input.h"

namespace Desktop {

// SDL's mouse, touch, keyboard and text events as the engine's input. Positions become drawable
// pixels with the origin at the bottom-left (the window reports logical points from the top-left;
// on high-DPI screens the drawable has more pixels than the window has points). The mouse counts
// as pointer 0, moving only while its left button is held; each finger gets its own pointer id
// from 1. SDL's mouse events made up from touches (and the reverse) are skipped, so one press is
// never seen twice.
class InputTranslator final {
  public:
    // Feeds one event into the input; false when the event is not an input event.
    bool Translate(const SDL_Event& event, Engine::Input& input, glm::ivec2 windowSize,
                   glm::ivec2 drawableSize);

    static Engine::KeyCode KeyCodeFor(SDL_Keycode key);

  private:
    int PointerIdFor(SDL_FingerID finger);

    std::map<SDL_FingerID, int> _fingers;
};

}  // namespace Desktop
