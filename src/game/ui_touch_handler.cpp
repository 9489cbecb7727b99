/*
 * Turns a press into a taken tile: a ray from the main camera through the pressed point finds a
 * tile collider, and LevelController decides whether that tile may go.
 */
#include "game/ui_touch_handler.h"

#include "game/audio_controller.h"
#include "game/camera_behavior.h"
#include "game/level_controller.h"
#include "game/matchable_object_behavior.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Varnex {

void UITouchHandler::OnPointerDown(const Engine::PointerEventData& event) {
    const Engine::Ray ray = CameraBehavior::MainCamera().ScreenPointToRay(event.position);
    Engine::RaycastHit hit;
    // The mask is 1 << 8, so colliders on other layers do not stop the ray; a miss ends the press
    // here.
    if (!GetWorld().Service<Engine::Physics>().Raycast(ray, MaxDistance, TileLayerMask, hit)) {
        return;
    }
    // The collider sits on a child of the tile object.
    const Engine::Transform* tileObject = hit.collider->GetTransform().Parent();
    auto* tile =
        tileObject != nullptr ? tileObject->GetGameObject().GetComponent<MatchableObjectBehavior>() : nullptr;
    // The click sounds only when the removal was accepted.
    if (tile != nullptr && LevelController::RemoveMatchable(*tile)) {
        GetWorld().Service<AudioController>().PlaySound(AudioController::ItemClick);
    }
}

}  // namespace Varnex
