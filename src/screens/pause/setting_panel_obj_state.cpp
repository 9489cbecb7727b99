/*
 * Holds references to a group of objects and switches them together, skipping any whose reference
 * has become empty; the pointers handed in must not be null.
 */
#include "screens/pause/setting_panel_obj_state.h"

#include "platform/engine/game_object.h"

namespace Varnex {

SettingPanelObjState::SettingPanelObjState(std::vector<Engine::GameObject*> mainObjs) {
    for (Engine::GameObject* object : mainObjs) {
        _mainObjs.push_back(Engine::RefTo(*object));
    }
}

void SettingPanelObjState::OnClik(bool state) {
    for (const auto& object : _mainObjs) {
        if (object) {
            object->SetActive(state);
        }
    }
}

}  // namespace Varnex
