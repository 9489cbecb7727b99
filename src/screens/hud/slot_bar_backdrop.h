#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Varnex {

// The visible slot bar: a flat plate under the bar panel and a cell under each slot marker, drawn
// as meshes just below the markers' plane. The markers are invisible images on the board camera's
// canvas that only give the slots their world positions; a tile resting on a slot stands at that
// position, so anything drawn as UI there would cover it, while meshes below it are drawn under it.
class SlotBarBackdrop final : public Engine::Component {
  public:
    SlotBarBackdrop(Engine::Canvas& canvas, Engine::CanvasGroup& group, Engine::RectTransform& panel,
                    std::vector<Engine::RectTransform*> slots);

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    struct Piece {
        Engine::RectTransform* rect;
        Engine::Ref<Engine::GameObject> mesh;
        float depth;
        float thickness;
    };

    void AddPiece(Engine::RectTransform& rect, const Engine::Color& color, float depth, float thickness);
    void Follow(const Piece& piece, bool visible) const;

    Engine::Canvas& _canvas;
    Engine::CanvasGroup& _group;
    Engine::RectTransform& _panel;
    std::vector<Engine::RectTransform*> _slots;
    std::vector<Piece> _pieces;
};

}  // namespace Varnex
