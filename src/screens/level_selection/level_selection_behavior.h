#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/registered_instance.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class GameObject;
class GraphicRaycaster;
class ObjectPool;
class RectTransform;
}  // namespace Engine

namespace Varnex {

class LevelCellBehavior;

// The scrolling grid of level cells, four to a row: levels up to the highest reached are open,
// later ones locked, and the current level is marked. Cells come from a pool, so rebuilding the
// grid (at game start and every time the screen opens) takes exactly one cell per level again.
class LevelSelectionBehavior final : public Engine::Component,
                                     public Engine::RegisteredInstance<LevelSelectionBehavior> {
  public:
    static constexpr std::string_view LEVEL_CELL_POOL_NAME = "Level Cell";
    static constexpr float FadeSeconds = 0.4f;
    static constexpr int CellsPerRow = 4;
    static constexpr float CellSize = 240.0f;

    struct Elements {
        Engine::Canvas* levelSelectionCanvas = nullptr;
        Engine::CanvasGroup* levelSelectionCanvasGroup = nullptr;
        Engine::GraphicRaycaster* raycaster = nullptr;
        Engine::RectTransform* scrollViewRect = nullptr;
        Engine::RectTransform* contentRect = nullptr;
        Engine::RectTransform* gridRect = nullptr;
    };

    explicit LevelSelectionBehavior(const Elements& elements);

    static void Init();
    static void Show();
    static void Hide();
    void BackButton();

    // The cells of the grid in level order.
    const std::vector<LevelCellBehavior*>& Cells() const { return _cells; }
    Engine::RectTransform& ContentRect() const { return *_contentRect; }

  protected:
    void Awake() override;

  private:
    void Rebuild();
    void FadeTo(float alpha);

    Engine::Ref<Engine::Canvas> _levelSelectionCanvas;
    Engine::Ref<Engine::CanvasGroup> _levelSelectionCanvasGroup;
    Engine::Ref<Engine::GraphicRaycaster> _raycaster;
    Engine::Ref<Engine::RectTransform> _scrollViewRect;
    Engine::Ref<Engine::RectTransform> _contentRect;
    Engine::Ref<Engine::RectTransform> _gridRect;
    Engine::ObjectPool* _levelCellPool = nullptr;
    std::vector<LevelCellBehavior*> _cells;
};

}  // namespace Varnex
