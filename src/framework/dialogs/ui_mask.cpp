/*
 * Forwards pointer clicks on the mask to the listeners of onClick.
 */
#include "framework/dialogs/ui_mask.h"

namespace OrventFramework {

void UIMask::OnPointerClick(const Engine::PointerEventData& /*event*/) {
    onClick.Raise();
}

}  // namespace OrventFramework
