#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/pointer_handlers.h"
#include "platform/engine/ui/ui_tree.h"
#include "platform/engine/world.h"

namespace Engine {

class GameObject;

// Routes the frame's pointer events to the UI (created with the first canvas; ticks in the
// Input phase). A press goes to the topmost element under it that takes the pointer: the last
// drawn raycast-target graphic of the highest canvas whose input receiver is on, outside no clip
// and under no canvas group that blocks raycasts. From that element up, the first handler of each
// kind receives the press (down), its end (up) and, when the release lands on the same receiver
// without a drag, the click. Moving beyond the drag threshold hands the press to the drag
// handler above the element (a scroll view) and cancels the click.
//
// The press also selects: the first Selectable at or above the element becomes the current
// selection (none when the press lands on no control or on nothing), and the previous one is
// deselected. Handlers may change the tree: the receivers of an event are picked before any of
// them runs, and one destroyed meanwhile is skipped.
//
// Hit-testing walks the whole UI tree, so the walk is kept for the rest of the frame: from the
// first query of a frame until a handler runs or the frame's structural changes (the only point
// where objects are destroyed) are done. Callers may ask about many points a frame.
class EventSystem final : public WorldService, public FrameListener {
  public:
    explicit EventSystem(World& world);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The selected control's object, or null when nothing is selected.
    GameObject* CurrentSelected() const { return _selected.Get(); }
    void SetSelected(GameObject* object);
    // The topmost element taking the pointer at a screen point, or null, as the UI stood at the
    // frame's first query.
    GameObject* RaycastTopmost(const Vector2& screenPoint) const;
    // Pixels a press must move before it becomes a drag.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    void OnFrame(FramePhase phase) override;

  private:
    struct Press {
        Ref<Component> downReceiver;
        Ref<Component> clickReceiver;
        Ref<Component> dragReceiver;
        Vector2 pressPosition{0.0f};
        Vector2 lastPosition{0.0f};
        bool dragging = false;
    };

    void OnPress(int pointerId, const Vector2& position);
    void OnMove(int pointerId, const Vector2& position);
    void OnRelease(int pointerId, const Vector2& position, bool mayClick);
    PointerEventData EventFor(int pointerId, const Press& press, const Vector2& position) const;
    const std::vector<UITreeLayer>& HitLayers() const;
    void ForgetHitLayers() { _hitLayersFrame = -1; }

    World* _world;
    // The UI tree as the frame's first hit-test found it; valid while _hitLayersFrame is this frame.
    mutable std::vector<UITreeLayer> _hitLayers;
    mutable std::int64_t _hitLayersFrame = -1;
    std::map<int, Press> _presses;
    Ref<GameObject> _selected;
    float _dragThreshold = 10.0f;
};

}  // namespace Engine
