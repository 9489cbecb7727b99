/*
 * Fits a dialog to the reference resolution when it wakes, stepping aside if a
 * DialogShowHideScaleAnim on the same object drives the scale.
 */
#include "framework/dialogs/dialog_fix.h"

#include <algorithm>

#include "framework/bootstrap/framework_config.h"
#include "framework/dialogs/dialog_show_hide_scale_anim.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace OrventFramework {
namespace {

constexpr float DesignLongSide = 1920.0f;
constexpr float DesignShortSide = 1080.0f;

}  // namespace

void DialogFix::SetScale() {
    if (GetGameObject().GetComponent<DialogShowHideScaleAnim>() != nullptr) {
        return;
    }
    GetTransform().SetLocalScale(Engine::Vector3(GetScale()));
}

float DialogFix::GetScale() {
    const Engine::Vector2 reference = FrameworkConfig::Get().ReferenceResolution;
    // Landscape 2400 x 1080 gives max(1.25, 1.0) = 1.25, and so does portrait 1080 x 2400 through
    // the other branch, which also takes a square.
    if (reference.x > reference.y) {
        return std::max(reference.x / DesignLongSide, reference.y / DesignShortSide);
    }
    return std::max(reference.x / DesignShortSide, reference.y / DesignLongSide);
}

}  // namespace OrventFramework
