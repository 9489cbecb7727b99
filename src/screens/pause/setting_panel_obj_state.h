#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace Engine {
class GameObject;
}

namespace Varnex {

// Shows or hides a set of objects together from one button (a settings group that opens).
class SettingPanelObjState final : public Engine::Component {
  public:
    explicit SettingPanelObjState(std::vector<Engine::GameObject*> mainObjs);

    void OnClik(bool state);

  private:
    std::vector<Engine::Ref<Engine::GameObject>> _mainObjs;
};

}  // namespace Varnex
