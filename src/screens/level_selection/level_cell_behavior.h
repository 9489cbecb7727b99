#pragma once

#include <array>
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

// One numbered cell of the level selection grid. A locked cell shows only its lock on a greyed
// face and cannot be pressed; the cell of the current level carries a marker; a finished level's
// cell turns green and shows the best stars it was finished with.
class LevelCellBehavior final : public Engine::Component {
  public:
    // The face and the star pictures the finished marks are drawn with.
    struct Marks {
        Engine::Image& face;
        std::array<Engine::Image*, 3> stars;
    };

    LevelCellBehavior(Engine::Text& levelNumber, Engine::Graphic& currentLevelIndicator,
                      Engine::Image& lockImage, Engine::Button& button, const Marks& marks);

    std::int32_t LevelNumber() const { return _levelId; }
    // Stands for level `levelId` (from 0) and shows it counted from 1.
    void SetLevelNumber(std::int32_t levelId);
    void SetIsSelected(bool selected);
    void SetIsOpened(bool open);
    // The level's best stars; 0 for a level not finished yet.
    void SetStars(int stars);
    void OnClick();

    bool IsSelected() const;
    bool IsOpened() const;

  protected:
    void Awake() override;

  private:
    void ShowMarks();

    Engine::Ref<Engine::Text> _levelNumber;
    Engine::Ref<Engine::Graphic> _currentLevelIndicator;
    Engine::Ref<Engine::Image> _lockImage;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Image> _face;
    std::array<Engine::Ref<Engine::Image>, 3> _stars;
    bool _opened = true;
    int _starCount = 0;
    std::int32_t _levelId = 0;
    Engine::Subscription _click;
};

}  // namespace Varnex
