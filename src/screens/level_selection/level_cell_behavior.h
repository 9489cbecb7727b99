#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/ref.h"

namespace Engine {
class Button;
class Graphic;
class Image;
class Text;
}  // namespace Engine

namespace Varnex {

// One numbered cell of the level selection grid. A locked cell shows only its lock and cannot be
// pressed; the cell of the current level carries a marker.
class LevelCellBehavior final : public Engine::Component {
  public:
    LevelCellBehavior(Engine::Text& levelNumber, Engine::Graphic& currentLevelIndicator,
                      Engine::Image& lockImage, Engine::Button& button);

    std::int32_t LevelNumber() const { return _levelId; }
    // Stands for level `levelId` (from 0) and shows it counted from 1.
    void SetLevelNumber(std::int32_t levelId);
    void SetIsSelected(bool selected);
    void SetIsOpened(bool open);
    void OnClick();

    bool IsSelected() const;
    bool IsOpened() const;

  protected:
    void Awake() override;

  private:
    Engine::Ref<Engine::Text> _levelNumber;
    Engine::Ref<Engine::Graphic> _currentLevelIndicator;
    Engine::Ref<Engine::Image> _lockImage;
    Engine::Ref<Engine::Button> _button;
    std::int32_t _levelId = 0;
    Engine::Subscription _click;
};

}  // namespace Varnex
