/*
 * Keeps each object's cached active-in-hierarchy flag in step with its own flag and its parent's,
 * and passes changes on to components and children. SetActive changes the own flag, then
 * RefreshActivation recomputes the cached one and goes down the tree only where the result
 * flipped. AttachComponent takes ownership of a component and activates it at once if the object
 * is already active.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/fast_downcast.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

std::unique_ptr<Transform> MakeTransform(GameObject& owner, bool isUIElement) {
    if (isUIElement) {
        return std::make_unique<RectTransform>(owner);
    }
    return std::make_unique<Transform>(owner);
}

}  // namespace

GameObject::GameObject(World& world, std::string name, bool isUIElement)
    : _world(&world), _name(std::move(name)), _transform(MakeTransform(*this, isUIElement)) {}

GameObject::~GameObject() {
    // The body runs before the members are destroyed, so the components and transform already see
    // IsDestroyed() as true while they are torn down.
    _life->alive = false;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActivation();
}

RectTransform* GameObject::GetRectTransform() const {
    return FastDowncast<RectTransform>(_transform.get());
}

GameObject* GameObject::FindChild(std::string_view path) const {
    Transform* found = _transform->Find(path);
    return found != nullptr ? &found->GetGameObject() : nullptr;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // Set before Activate() below, so that code run from there can reach its object.
    attached._gameObject = this;
    _components.push_back(std::move(component));
    _world->NoteHierarchyChange();
    _world->NoteComponentsChanged();
    if (_activeInHierarchy) {
        attached.Activate();
    }
}

void GameObject::RefreshActivation() {
    const Transform* parent = _transform->Parent();
    // With its own flag on under an inactive parent, an object stays inactive; switching the
    // parent on later reaches it through the recursion below.
    const bool active = _activeSelf && (parent == nullptr || parent->GetGameObject()._activeInHierarchy);
    if (active == _activeInHierarchy) {
        return;
    }
    // Stored before the children are refreshed, because each child reads this flag as its parent's
    // state.
    _activeInHierarchy = active;
    _world->NoteHierarchyChange();
    // By index: a hook may add components or children while this runs.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (active) {
            component.Activate();
        } else {
            component.RefreshEnabledCallback();
            component.StopAllRoutines();
        }
    }
    const auto& children = _transform->Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->GetGameObject().RefreshActivation();
    }
}

}  // namespace Engine
