/*
 * Turns SDL events into calls on the engine's input, in drawable pixels counted from the
 * bottom-left. Translate picks the branch by event type: mouse and fingers both end in
 * PushPointer, keys pass through KeyCodeFor, and typed text goes in as it is. The finger map is
 * the only state kept between events, so one translator must see a finger's events from press to
 * release for its pointer id to hold.
 */
#include "platform/desktop/input_translator.h"

#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

namespace Desktop {
namespace {

// Scales points to pixels, then flips y. With a 540x960 window and a 1080x1920 drawable, (100,
// 200) becomes (200, 1920 - 400) = (200, 1520). A window dimension of zero uses a scale of 1
// instead of dividing by zero.
Engine::Vector2 FromWindowPoint(int x, int y, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    const float scaleX =
        windowSize.x > 0 ? static_cast<float>(drawableSize.x) / static_cast<float>(windowSize.x) : 1.0f;
    const float scaleY =
        windowSize.y > 0 ? static_cast<float>(drawableSize.y) / static_cast<float>(windowSize.y) : 1.0f;
    return {static_cast<float>(x) * scaleX,
            static_cast<float>(drawableSize.y) - static_cast<float>(y) * scaleY};
}

// SDL gives touch positions as fractions of the window from the top-left, so the window size is
// not needed: y = 0.25 on a 1920-pixel-high drawable becomes 1440.
Engine::Vector2 FromTouchPoint(float x, float y, glm::ivec2 drawableSize) {
    return {x * static_cast<float>(drawableSize.x), (1.0f - y) * static_cast<float>(drawableSize.y)};
}

}  // namespace

Engine::KeyCode InputTranslator::KeyCodeFor(SDL_Keycode key) {
    using Engine::KeyCode;
    // Works by offset, so the engine's letters must stay consecutive and in order: SDLK_c lands on
    // A + 2. The digits and function keys below rely on the same rule.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    // Covers the main row only; keypad digits have other SDL codes and come out as Unknown.
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        default:
            return KeyCode::Unknown;
    }
}

int InputTranslator::PointerIdFor(SDL_FingerID finger) {
    auto found = _fingers.find(finger);
    if (found != _fingers.end()) {
        return found->second;
    }
    // The lowest id no finger holds now, as phones number their touches.
    int id = 1;
    // The map is ordered by finger, not by pointer id, so each hit calls for another full pass.
    // With ids stored as 2, 1 the first pass raises id to 2, the second to 3, and the third finds
    // it free.
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [other, otherId] : _fingers) {
            if (otherId == id) {
                taken = true;
                ++id;
            }
        }
    }
    // Remembered until the finger lifts, so its later events find the same id.
    _fingers.emplace(finger, id);
    return id;
}

bool InputTranslator::Translate(const SDL_Event& event, Engine::Input& input, glm::ivec2 windowSize,
                                glm::ivec2 drawableSize) {
    using Kind = Engine::PointerEvent::Kind;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Skipped buttons and touch-made clicks still return true below: they are input
            // events, just not ones that are passed on.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                input.PushPointer(
                    {event.type == SDL_MOUSEBUTTONDOWN ? Kind::Press : Kind::Release, 0,
                     FromWindowPoint(event.button.x, event.button.y, windowSize, drawableSize)});
            }
            return true;
        case SDL_MOUSEMOTION:
            // The motion state is a mask of the buttons held, so hovering produces no moves.
            if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK) != 0) {
                input.PushPointer(
                    {Kind::Move, 0,
                     FromWindowPoint(event.motion.x, event.motion.y, windowSize, drawableSize)});
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                return true;
            }
            // A finger not in the map gets an id whatever the event, even if its press was never
            // seen.
            const int id = PointerIdFor(event.tfinger.fingerId);
            const Kind kind = event.type == SDL_FINGERDOWN ? Kind::Press
                              : event.type == SDL_FINGERUP ? Kind::Release
                                                           : Kind::Move;
            input.PushPointer({kind, id, FromTouchPoint(event.tfinger.x, event.tfinger.y, drawableSize)});
            // Erased only after the release has been pushed under its id. The id is then free:
            // with fingers 1 and 2 down, lifting 1 makes the next new finger 1 again.
            if (kind == Kind::Release) {
                _fingers.erase(event.tfinger.fingerId);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Engine::KeyCode key = KeyCodeFor(event.key.keysym.sym);
            // Auto-repeat is dropped, so a held key gives one PushKeyDown; repeated characters
            // still arrive as text events.
            if (key == Engine::KeyCode::Unknown || (event.type == SDL_KEYDOWN && event.key.repeat != 0)) {
                return true;
            }
            event.type == SDL_KEYDOWN ? input.PushKeyDown(key) : input.PushKeyUp(key);
            return true;
        }
        // Typed characters come from here rather than from key codes, so keyboard layout, shift
        // and input methods are already applied.
        case SDL_TEXTINPUT:
            input.PushText(event.text.text);
            return true;
        default:
            return false;
    }
}

}  // namespace Desktop
