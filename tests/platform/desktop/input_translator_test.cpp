/*
 * Feeds hand-made SDL events to a translator and checks the pointer events, key presses and text
 * that come out of the engine's input. The builders fill one SDL_Event each, Feed passes a batch
 * through and starts a frame, and ExpectPointer compares one result. What was translated is read
 * after BeginFrame, so the tests translate first, begin the frame, then look.
 */
#include "platform/desktop/input_translator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Desktop {
namespace {

using Kind = Engine::PointerEvent::Kind;

// A high-DPI window: 100 x 200 points over 200 x 400 drawable pixels.
constexpr glm::ivec2 kWindow{100, 200};
constexpr glm::ivec2 kDrawable{200, 400};

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union, so the member filled must be the one that belongs to the type. The
    // button's state stays 0 even for a press, which leaves the type to tell press from release.
    if (type == SDL_MOUSEMOTION) {
        event.motion = {type, 0, 0, which, SDL_BUTTON_LMASK, x, y, 0, 0};
    } else {
        event.button = {type, 0, 0, which, SDL_BUTTON_LEFT, 0, 1, 0, x, y};
    }
    return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top-left, not in points
// as for the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    return event;
}

std::vector<Engine::PointerEvent> Feed(InputTranslator& translator, const std::vector<SDL_Event>& events,
                                       Engine::Input& input) {
    for (const SDL_Event& event : events) {
        translator.Translate(event, input, kWindow, kDrawable);
    }
    // One BeginFrame after the whole batch puts all its events into the same frame, in the order
    // they were fed.
    input.BeginFrame();
    return input.PointerEvents();
}

void ExpectPointer(const Engine::PointerEvent& event, Kind kind, int id, Engine::Vector2 position) {
    EXPECT_EQ(event.kind, kind);
    EXPECT_EQ(event.pointerId, id);
    EXPECT_FLOAT_EQ(event.position.x, position.x);
    EXPECT_FLOAT_EQ(event.position.y, position.y);
}

TEST(InputTranslatorTest, MouseDragBecomesPointerZeroInDrawablePixelsFromTheBottom) {
    InputTranslator translator;
    Engine::Input input;
    const auto events = Feed(
        translator,
        {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEMOTION, 30, 50), Mouse(SDL_MOUSEBUTTONUP, 30, 50),
         // SDL's copies of touches as mouse events must not press twice.
         Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)},
        input);
    ASSERT_EQ(events.size(), 3u);
    // Points double to pixels and y is flipped: x = 10 * 2 = 20, y = 400 - 20 * 2 = 360.
    ExpectPointer(events[0], Kind::Press, 0, {20.0f, 360.0f});
    ExpectPointer(events[1], Kind::Move, 0, {60.0f, 300.0f});
    ExpectPointer(events[2], Kind::Release, 0, {60.0f, 300.0f});
}

TEST(InputTranslatorTest, FingersTakeTheLowestFreeIdFromOne) {
    InputTranslator translator;
    Engine::Input input;
    const auto events = Feed(translator,
                             {Finger(SDL_FINGERDOWN, 70, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 71, 0.1f, 0.1f),
                              Finger(SDL_FINGERUP, 70, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 72, 0.0f, 1.0f)},
                             input);
    ASSERT_EQ(events.size(), 4u);
    // Fractions scale by the drawable size: x = 0.5 * 200 = 100, y = 400 - 0.25 * 400 = 300.
    ExpectPointer(events[0], Kind::Press, 1, {100.0f, 300.0f});
    EXPECT_EQ(events[1].pointerId, 2);
    ExpectPointer(events[2], Kind::Release, 1, {100.0f, 300.0f});
    // Finger 70 gave back id 1 when it lifted, so finger 72 gets it although finger 71 still holds
    // 2.
    ExpectPointer(events[3], Kind::Press, 1, {0.0f, 0.0f});
}

TEST(InputTranslatorTest, KeysReachTheEngineOncePerPressAndTextArrivesAsTyped) {
    InputTranslator translator;
    Engine::Input input;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text is a fixed array inside the event, so the UTF-8 bytes are copied in with their
    // terminator.
    std::strcpy(text.text.text, "好a");
    for (const SDL_Event& event : {Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_AC_BACK),
                                   Key(SDL_KEYDOWN, SDLK_w), Key(SDL_KEYDOWN, SDLK_w, 1), text}) {
        translator.Translate(event, input, kWindow, kDrawable);
    }
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Engine::KeyCode::Escape));
    EXPECT_TRUE(input.GetKeyDown(Engine::KeyCode::Back));
    EXPECT_TRUE(input.GetKeyDown(Engine::KeyCode::W));
    EXPECT_EQ(input.TextTyped(), "好a");
    // A held key's auto-repeat is not a new press.
    translator.Translate(Key(SDL_KEYDOWN, SDLK_w, 1), input, kWindow, kDrawable);
    // W was never released, and this second frame received only its repeat.
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Engine::KeyCode::W));

    // The table takes both ends of the letters and digits, the keypad's Enter, which shares
    // Return's code, and a key that maps to none.
    const struct {
        SDL_Keycode key;
        Engine::KeyCode code;
    } table[] = {{SDLK_a, Engine::KeyCode::A},
                 {SDLK_z, Engine::KeyCode::Z},
                 {SDLK_0, Engine::KeyCode::Alpha0},
                 {SDLK_9, Engine::KeyCode::Alpha9},
                 {SDLK_F12, Engine::KeyCode::F12},
                 {SDLK_KP_ENTER, Engine::KeyCode::Return},
                 {SDLK_CAPSLOCK, Engine::KeyCode::Unknown}};
    for (const auto& row : table) {
        EXPECT_EQ(InputTranslator::KeyCodeFor(row.key), row.code) << row.key;
    }
}

}  // namespace
}  // namespace Desktop
