/*
 * Reads and changes the size, opacity and sorting order of UI elements, reports whether the UI has
 * a selection, and builds colours from integer channels. Opacity and order live in components that
 * are added to an element's object when first needed and reused afterwards, so reading a size
 * never adds anything but setting these may.
 */
#include "framework/utility/ugui.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/world.h"

namespace OrventFramework::Utility {
namespace {

template <class T>
T& ComponentOf(Engine::RectTransform& element) {
    auto& object = element.GetGameObject();
    if (T* existing = object.GetComponent<T>()) {
        return *existing;
    }
    return object.AddComponent<T>();
}

}  // namespace

float UGUI::GetWidth(const Engine::RectTransform& _UI) {
    return _UI.Rect().width;
}

float UGUI::GetHeight(const Engine::RectTransform& _UI) {
    return _UI.Rect().height;
}

Engine::Rect UGUI::GetSize(const Engine::RectTransform& _UI) {
    return _UI.Rect();
}

void UGUI::SetWidth(Engine::RectTransform& _UI, float _width) {
    // The other axis comes from SizeDelta, the same value SetSize writes, so it is kept as it was.
    SetSize(_UI, {_width, _UI.SizeDelta().y});
}

void UGUI::SetHeight(Engine::RectTransform& _UI, float _height) {
    SetSize(_UI, {_UI.SizeDelta().x, _height});
}

void UGUI::SetSize(Engine::RectTransform& _UI, const Engine::Vector2& _size) {
    _UI.SetSizeDelta(_size);
}

Engine::CanvasGroup& UGUI::SetAlpha(Engine::RectTransform& _UI, float alpha) {
    auto& group = ComponentOf<Engine::CanvasGroup>(_UI);
    group.SetAlpha(alpha);
    return group;
}

Engine::Canvas& UGUI::SetOrder(Engine::RectTransform& _UI, int _order) {
    auto& canvas = ComponentOf<Engine::Canvas>(_UI);
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(_order);
    return canvas;
}

// Decided by the event system's current selection, not by a pointer position. Without a world or
// an event system nothing can be selected, so the answer is true.
bool UGUI::IsTouchNotOnUI() {
    if (!Engine::World::HasCurrent()) {
        return true;
    }
    const auto* events = Engine::World::Current().FindService<Engine::EventSystem>();
    return events == nullptr || events->CurrentSelected() == nullptr;
}

Engine::Color UGUI::NewColor(int r, int g, int b, int a) {
    return Engine::Color::FromBytes(r, g, b, a);
}

}  // namespace OrventFramework::Utility
