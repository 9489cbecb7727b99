/*
 * Shows a coin amount and animates coins flying into it. FlyInFromWorld maps a world point onto
 * the canvas and passes it to FlyIn, which launches a few coin images towards the counter. The
 * last to arrive calls Land, which raises the amount and makes the counter pulse. Callbacks hold
 * Ref handles and test them, since the counter or a coin may be gone when a tween ends.
 */
#include "screens/hud/coin_counter.h"

#include <algorithm>
#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_kit.h"
#include "platform/engine/world.h"

namespace Varnex {
namespace {

const Engine::Vector2 CoinSize{72.0f, 72.0f};
constexpr float LandPunch = 1.25f;
constexpr float PunchSeconds = 0.12f;

}  // namespace

CoinCounter::CoinCounter(Engine::Text& amount, Engine::Canvas& canvas)
    : _amount(Engine::RefTo(amount)), _canvas(Engine::RefTo(canvas)) {}

void CoinCounter::Show(int coins) {
    _shown = coins;
    _amount->SetText(std::to_string(coins));
}

void CoinCounter::FlyInFromWorld(const Engine::Camera& camera, const Engine::Vector3& worldOrigin,
                                 int coins) {
    if (!_canvas) {
        return;
    }
    const Engine::Vector3 screen = camera.WorldToScreenPoint(worldOrigin);
    FlyIn(_canvas->ScreenToWorldPoint({screen.x, screen.y}), coins);
}

void CoinCounter::FlyIn(const Engine::Vector3& origin, int coins) {
    if (!_canvas || coins <= 0) {
        return;
    }
    // The number of images is capped, not the payment: 50 coins send 3 images and the last one
    // adds all 50.
    const int flying = std::min(coins, MaxFlyingCoins);
    const Engine::Vector3 target = GetTransform().Position();
    for (int index = 0; index < flying; ++index) {
        Engine::Image& coin = Engine::UIKit::Emoji(_canvas->GetTransform(), "Flying Coin", "🪙", CoinSize);
        coin.SetRaycastTarget(false);
        Engine::Transform& transform = coin.GetTransform();
        transform.SetPosition(origin);
        const bool last = index + 1 == flying;
        // The delay grows with the index, so three coins land after 0.60, 0.68 and 0.76 seconds,
        // and the one marked last does arrive last.
        Engine::Tween::Move(transform, target, FlightSeconds)
            .SetEase(Engine::Ease::SineIn)
            .SetDelay(StaggerSeconds * static_cast<float>(index))
            .OnComplete(
                [owner = Engine::RefTo(*this), object = Engine::RefTo(coin.GetGameObject()), last, coins] {
                    // The image is destroyed even if the counter has gone.
                    if (object) {
                        object->GetWorld().Destroy(*object);
                    }
                    if (owner && last) {
                        owner->Land(coins);
                    }
                });
    }
}

void CoinCounter::Land(int coins) {
    // Adds to the amount shown at landing time, so overlapping flights add up.
    Show(_shown + coins);
    Engine::Tween::Scale(GetTransform(), LandPunch, PunchSeconds).OnComplete([owner = Engine::RefTo(*this)] {
        if (owner) {
            Engine::Tween::Scale(owner->GetTransform(), 1.0f, PunchSeconds);
        }
    });
}

}  // namespace Varnex
