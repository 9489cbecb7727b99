#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fast_downcast.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace Engine {

class World;
class RectTransform;

// An object of the scene: a name, an active flag, a physics layer, one transform (a plain
// Transform or, for UI elements, a RectTransform) and the components attached to it.
// Created and destroyed only through the World; destruction is applied at the end of the frame.
class GameObject final {
  public:
    GameObject(World& world, std::string name, bool isUIElement);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& GetWorld() const { return *_world; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    Transform& GetTransform() const { return *_transform; }
    // The RectTransform of a UI element, or null for a plain object.
    RectTransform* GetRectTransform() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // The first component of type T (or derived from it), or null.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // The descendant at a slash-separated path of child names, or null.
    GameObject* FindChild(std::string_view path) const;

    // Objects marked so survive the activation of a new scene.
    bool SurvivesSceneLoad() const { return _survivesSceneLoad; }
    void DontDestroyOnLoad() { _survivesSceneLoad = true; }
    // The scene the object was created in (-1 for objects that survive scene loads).
    int SceneIndex() const { return _survivesSceneLoad ? -1 : _sceneIndex; }

    bool IsDestroyed() const { return !_life->alive; }
    std::weak_ptr<LifeToken> Life() const { return _life; }

  private:
    friend class World;
    friend class Component;
    friend class Transform;

    void AttachComponent(std::unique_ptr<Component> component);
    // Recomputes the cached active-in-hierarchy flag after SetActive or a new parent, and passes
    // a change on to the components and the children.
    void RefreshActivation();

    World* _world;
    std::string _name;
    std::unique_ptr<Transform> _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::shared_ptr<LifeToken> _life = std::make_shared<LifeToken>();
    int _layer = 0;
    int _sceneIndex = -1;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _survivesSceneLoad = false;
    bool _destroyPending = false;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    AttachComponent(std::move(component));
    return result;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : _components) {
        if (auto* typed = FastDowncast<T>(component.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (Transform* child : _transform->Children()) {
        if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !ActiveInHierarchy()) {
        return found;
    }
    for (const auto& component : _components) {
        if (auto* typed = FastDowncast<T>(component.get())) {
            found.push_back(typed);
        }
    }
    for (Transform* child : _transform->Children()) {
        auto below = child->GetGameObject().GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* at = _transform.get(); at != nullptr; at = at->Parent()) {
        if (T* found = at->GetGameObject().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace Engine
