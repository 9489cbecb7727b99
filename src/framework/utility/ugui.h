#pragma once

#include "platform/engine/math.h"
#include "platform/engine/rect_transform.h"

namespace Engine {
class Canvas;
class CanvasGroup;
}  // namespace Engine

namespace OrventFramework::Utility {

// Small operations on UI elements, each taking the element first.
class UGUI final {
  public:
    static float GetWidth(const Engine::RectTransform& _UI);
    static float GetHeight(const Engine::RectTransform& _UI);
    // The element's layout rectangle.
    static Engine::Rect GetSize(const Engine::RectTransform& _UI);

    // Change the size delta, one component or both.
    static void SetWidth(Engine::RectTransform& _UI, float _width);
    static void SetHeight(Engine::RectTransform& _UI, float _height);
    static void SetSize(Engine::RectTransform& _UI, const Engine::Vector2& _size);

    // Sets the alpha of the element's canvas group, adding the group when it has none.
    static Engine::CanvasGroup& SetAlpha(Engine::RectTransform& _UI, float alpha);
    // Lifts the element onto a sorting layer of its own, adding a canvas when it has none.
    static Engine::Canvas& SetOrder(Engine::RectTransform& _UI, int _order);

    // True when the current world's event system has nothing selected (or there is none).
    static bool IsTouchNotOnUI();

    // A colour from 0-255 components.
    static Engine::Color NewColor(int r, int g, int b, int a = 255);
};

}  // namespace OrventFramework::Utility
