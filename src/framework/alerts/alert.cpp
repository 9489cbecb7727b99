#include "framework/alerts/alert.h"

#include <functional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"

namespace OrventFramework {
namespace {

// Room around the message inside the strip.
constexpr float PaddingX = 48.0f;
constexpr float PaddingY = 30.0f;

}  // namespace

void Alert::Show(std::string_view message, float time) {
    if (_messageText) {
        _messageText->SetText(std::string(message));
        FitBackground();
    }
    StartRoutine(FadeAway(time));
}

void Alert::Awake() {
    if (auto* image = GetCompoentWithPath<Engine::Image>("AlertBg")) {
        _bgImage = Engine::RefTo(*image);
    }
    if (auto* text = GetCompoentWithPath<Engine::Text>("AlertBg/MessgaeText")) {
        _messageText = Engine::RefTo(*text);
    }
}

void Alert::FitBackground() {
    float width = _messageText->PreferredWidth();
    // The share is of the screen's width as the toast's canvas measures it, so the cap is the same
    // part of the screen whatever the canvas scale.
    const Engine::Canvas* canvas = _messageText->GetCanvas();
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    const float widest = MaxScreenShare * static_cast<float>(GetWorld().Screen().width) / scale;
    if (width < MinWidth) {
        width = MinWidth;
    } else if (width > widest) {
        width = widest;
    }
    Engine::RectTransform& text = _messageText->GetRectTransform();
    // The lines break at the new width first; the height follows them.
    text.SetSizeDelta({width - 2.0f * PaddingX, 0.0f});
    text.SetSizeDelta({width - 2.0f * PaddingX, _messageText->PreferredHeight()});
    if (_bgImage) {
        _bgImage->GetRectTransform().SetSizeDelta({width, text.SizeDelta().y + 2.0f * PaddingY});
    }
}

Engine::Routine Alert::FadeAway(float time) {
    co_await Engine::WaitSeconds(time);
    if (auto* group = GetGameObject().GetComponent<Engine::CanvasGroup>()) {
        Engine::Tween::To<float>(
            Engine::TweenTarget::Of(*group), [group] { return group->Alpha(); },
            [group](const float& alpha) { group->SetAlpha(alpha); }, 0.0f, FadeSeconds);
    }
    co_await Engine::WaitSeconds(FadeSeconds);
    GetWorld().Destroy(GetGameObject());
}

}  // namespace OrventFramework
