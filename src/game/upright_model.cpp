/*
 * Cancels inherited rotation in the late update by setting the identity quaternion, w first.
 */
#include "game/upright_model.h"

#include "platform/engine/transform.h"

namespace Varnex {

void UprightModel::Straighten() {
    GetTransform().SetRotation(Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

void UprightModel::LateUpdate() {
    Straighten();
}

}  // namespace Varnex
