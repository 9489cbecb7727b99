/*
 * Turns the frame's pointer events into handler calls on UI components during the Input phase. A
 * press hit-tests the tree and records its receivers under the pointer id; moves and the release
 * use that record, and only the click looks again at what lies under the pointer. Events run in
 * order, and the cached tree walk is dropped after each, so the next one sees what the handlers
 * changed. Receivers are held as Ref and checked at dispatch, so a handler may destroy or disable
 * one that is still due.
 */
#include "platform/engine/ui/event_system.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"

namespace Engine {
namespace {

// Layers and elements are stored in draw order, so both are walked backwards and the first match
// is the one drawn on top.
GameObject* Topmost(const std::vector<UITreeLayer>& layers, const Vector2& point) {
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        for (auto element = layer->elements.rbegin(); element != layer->elements.rend(); ++element) {
            if (element->graphic->RaycastTarget() && element->inherited.TakesPointerAt(point) &&
                UITree::Contains(element->screenCorners, point)) {
                return &element->graphic->GetGameObject();
            }
        }
    }
    return nullptr;
}

// The first active and enabled component implementing Handler at or above `start`.
template <class Handler>
Component* FindReceiver(GameObject* start) {
    // A null start, from a press that hit nothing, skips the loop and yields null.
    for (const Transform* at = start != nullptr ? &start->GetTransform() : nullptr; at != nullptr;
         at = at->Parent()) {
        for (const auto& component : at->GetGameObject().Components()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get()) != nullptr) {
                return component.get();
            }
        }
    }
    return nullptr;
}

Ref<Component> RefOrNull(Component* component) {
    return component != nullptr ? RefTo(*component) : Ref<Component>();
}

// Receivers are picked before any handler runs; one destroyed or switched off since is skipped.
template <class Handler, class Call>
void Dispatch(const Ref<Component>& receiver, Call call) {
    Component* component = receiver.Get();
    // A null component casts to null, so an empty receiver needs no test of its own. The cast also
    // skips a receiver that lacks this interface, as when a down receiver does not handle the
    // release.
    auto* handler = dynamic_cast<Handler*>(component);
    if (handler != nullptr && component->IsActiveAndEnabled()) {
        call(*handler);
    }
}

}  // namespace

EventSystem::EventSystem(World& world) : _world(&world) {
    world.AddFrameListener(FramePhase::Input, *this);
    world.AddFrameListener(FramePhase::PreRender, *this);
}

EventSystem::~EventSystem() {
    _world->RemoveFrameListener(*this);
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* previous = _selected.Get();
    if (previous == object) {
        return;
    }
    // Stored before the callbacks run, so code called from OnDeselect or OnSelect already reads
    // the new selection.
    _selected = object != nullptr ? RefTo(*object) : Ref<GameObject>();
    if (auto* deselected = previous != nullptr ? previous->GetComponent<Selectable>() : nullptr) {
        deselected->OnDeselect();
    }
    if (auto* selected = object != nullptr ? object->GetComponent<Selectable>() : nullptr) {
        selected->OnSelect();
    }
}

GameObject* EventSystem::RaycastTopmost(const Vector2& screenPoint) const {
    return Topmost(HitLayers(), screenPoint);
}

const std::vector<UITreeLayer>& EventSystem::HitLayers() const {
    // Collects at most once until the walk is forgotten. The returned reference is to the cache
    // itself, so a later collection replaces its contents.
    if (_hitLayersFrame != _world->Time().frameCount) {
        _hitLayers = UITree::Collect(*_world);
        _hitLayersFrame = _world->Time().frameCount;
    }
    return _hitLayers;
}

void EventSystem::OnFrame(FramePhase phase) {
    // Objects were destroyed (or a scene replaced) just before PreRender, and a new frame may have
    // moved anything: either way the walk is stale.
    ForgetHitLayers();
    if (phase != FramePhase::Input) {
        return;
    }
    for (const PointerEvent& event : _world->GetInput().PointerEvents()) {
        switch (event.kind) {
            case PointerEvent::Kind::Press:
                OnPress(event.pointerId, event.position);
                break;
            case PointerEvent::Kind::Move:
                OnMove(event.pointerId, event.position);
                break;
            case PointerEvent::Kind::Release:
                OnRelease(event.pointerId, event.position, true);
                break;
        }
        // Each event's receivers are picked before its handlers run; the next event looks afresh.
        ForgetHitLayers();
    }
}

void EventSystem::OnPress(int pointerId, const Vector2& position) {
    // A press whose release never came is ended first, without a click.
    OnRelease(pointerId, position, false);
    GameObject* hit = RaycastTopmost(position);
    Press& press = _presses[pointerId];
    press.downReceiver = RefOrNull(FindReceiver<PointerDownHandler>(hit));
    press.clickReceiver = RefOrNull(FindReceiver<PointerClickHandler>(hit));
    press.dragReceiver = RefOrNull(FindReceiver<DragHandler>(hit));
    press.pressPosition = position;
    press.lastPosition = position;
    // Dispatch works from this copy, so it does not depend on the map entry while handlers run.
    const Press picked = press;

    // The static_cast holds because FindReceiver returns only components whose dynamic_cast to
    // Selectable succeeded. The nearest one decides: if it is not interactable the selection is
    // cleared, without searching further up.
    auto* selectable = static_cast<Selectable*>(FindReceiver<Selectable>(hit));
    SetSelected(selectable != nullptr && selectable->IsInteractable() ? &selectable->GetGameObject()
                                                                      : nullptr);
    const PointerEventData data = EventFor(pointerId, picked, position);
    Dispatch<PointerDownHandler>(picked.downReceiver, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    Dispatch<DragHandler>(picked.dragReceiver, [&](DragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::OnMove(int pointerId, const Vector2& position) {
    const auto found = _presses.find(pointerId);
    // Moves of a pointer with no recorded press are ignored, so hovering reaches no handler.
    if (found == _presses.end()) {
        return;
    }
    Press& press = found->second;
    // Built before lastPosition is updated; the other way round the delta would come out as zero.
    const PointerEventData data = EventFor(pointerId, press, position);
    press.lastPosition = position;
    // Measured from the press position, so slow movement adds up: with a threshold of 10, a press
    // at (100, 100) becomes a drag at (106, 108), exactly 10 away.
    const bool beginsDrag = !press.dragging && press.dragReceiver != nullptr &&
                            glm::distance(position, press.pressPosition) >= _dragThreshold;
    press.dragging = press.dragging || beginsDrag;
    const Press picked = press;
    if (beginsDrag) {
        Dispatch<DragHandler>(picked.dragReceiver, [&](DragHandler& h) { h.OnBeginDrag(data); });
    }
    // The move that begins a drag also delivers its first OnDrag, right after OnBeginDrag.
    if (picked.dragging) {
        Dispatch<DragHandler>(picked.dragReceiver, [&](DragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::OnRelease(int pointerId, const Vector2& position, bool mayClick) {
    const auto found = _presses.find(pointerId);
    if (found == _presses.end()) {
        return;
    }
    const Press press = found->second;
    // Removed before any handler runs, so the press is already over for code they call; the copy
    // above carries the receivers on.
    _presses.erase(found);
    const PointerEventData data = EventFor(pointerId, press, position);
    // Decided before OnPointerUp runs, so changes that handler makes to the tree cannot alter
    // which element the release landed on. Releasing over a different child of the same click
    // receiver still counts as a click.
    const bool clicks =
        mayClick && !press.dragging && press.clickReceiver != nullptr &&
        FindReceiver<PointerClickHandler>(RaycastTopmost(position)) == press.clickReceiver.Get();
    Dispatch<PointerUpHandler>(press.downReceiver, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    if (clicks) {
        Dispatch<PointerClickHandler>(press.clickReceiver,
                                      [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (press.dragging) {
        Dispatch<DragHandler>(press.dragReceiver, [&](DragHandler& h) { h.OnEndDrag(data); });
    }
}

PointerEventData EventSystem::EventFor(int pointerId, const Press& press, const Vector2& position) const {
    return {pointerId, position, press.pressPosition, position - press.lastPosition};
}

}  // namespace Engine
