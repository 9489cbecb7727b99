/*
 * Starts the show animation on enable and passes its end on to the stored callback.
 */
#include "framework/dialogs/dialog_show_hide_base_anim.h"

#include <utility>

#include "platform/engine/ref.h"

namespace OrventFramework {

void DialogShowHideBaseAnim::ShowWithAnim(std::function<void()> /*ac*/) {}

void DialogShowHideBaseAnim::CloseWithAnim(std::function<void()> /*ac*/) {}

void DialogShowHideBaseAnim::ShowAnimEnd() {
    // Emptied before the call, so a repeated end does nothing and the callback may store a new
    // one.
    if (auto end = std::exchange(_showAnimEnd, nullptr)) {
        end();
    }
}

void DialogShowHideBaseAnim::OnEnable() {
    // The reference guards against the component being destroyed before the animation ends.
    ShowWithAnim([self = Engine::RefTo(*this)] {
        if (self) {
            self->ShowAnimEnd();
        }
    });
}

}  // namespace OrventFramework
