#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace OrventFramework {

// Base of the framework's scene components: finds components on children by path.
class FrameworkBehaviour : public Engine::Component {
  public:
    // The component T on the child at `objPath` below this object, or null.
    template <class T>
    T* GetCompoentWithPath(std::string_view objPath) const {
        return GetCompoentWithParent<T>(GetGameObject(), objPath);
    }

    // The component T on the child at `objPath` below `parent`, or null.
    template <class T>
    static T* GetCompoentWithParent(const Engine::GameObject& parent, std::string_view objPath) {
        Engine::GameObject* child = parent.FindChild(objPath);
        return child != nullptr ? child->GetComponent<T>() : nullptr;
    }

    // The component T on the child at `objPath`, added when the child has none; null without the child.
    template <class T>
    T* GetOrAndCompoentWithPath(std::string_view objPath) const {
        Engine::GameObject* child = GetGameObject().FindChild(objPath);
        if (child == nullptr) {
            return nullptr;
        }
        T* existing = child->GetComponent<T>();
        return existing != nullptr ? existing : &child->AddComponent<T>();
    }
};

}  // namespace OrventFramework
