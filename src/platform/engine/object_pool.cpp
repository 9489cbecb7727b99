/*
 * Lends out objects built by a factory and takes them back, using each object's own active flag as
 * the record of whether it is free. Take prefers an inactive object, then one whose return is
 * still queued, and only then builds another. A return has two steps: QueueReturn marks the entry
 * and leaves the deactivation to the world, and that later step acts only if the mark is still
 * set, which is how Take can cancel it.
 */
#include "platform/engine/object_pool.h"

#include <algorithm>
#include <utility>

#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Engine {

ObjectPool::ObjectPool(World& world, std::string name, ObjectFactory factory, int initialSize, bool autoGrow,
                       Transform* container)
    : _world(world),
      _name(std::move(name)),
      _factory(std::move(factory)),
      _initialSize(std::max(initialSize, 0)),
      _autoGrow(autoGrow) {
    if (container != nullptr) {
        _container = RefTo(container->GetGameObject());
    }
    for (int i = 0; i < _initialSize; ++i) {
        // Create hands the object back as the factory left it, so the initial stock has to be
        // switched off here to count as free.
        Create().SetActive(false);
    }
}

GameObject* ObjectPool::Take() {
    // The search below reads each object without checking that it is alive, so destroyed ones must
    // leave the list first.
    PruneDestroyed();
    const auto free = std::find_if(_entries.begin(), _entries.end(),
                                   [](const auto& entry) { return !entry->object->ActiveSelf(); });
    // An object deactivated by hand after Return is inactive yet still marked; clearing the mark
    // stops the queued step from switching it off again once lent.
    if (free != _entries.end()) {
        (*free)->returning = false;
        (*free)->object->SetActive(true);
        return (*free)->object.Get();
    }
    // An object on its way back is still active and untouched since; lending it again saves a
    // new one when a level is cleared and rebuilt in the same frame.
    const auto returning =
        std::find_if(_entries.begin(), _entries.end(), [](const auto& entry) { return entry->returning; });
    if (returning != _entries.end()) {
        (*returning)->returning = false;
        return (*returning)->object.Get();
    }
    // With an initial size of 4 and one object destroyed, Count() is 3 and a replacement is built;
    // with 4 alive the pool is exhausted.
    if (!_autoGrow && Count() >= _initialSize) {
        Log::Warning("ObjectPool.Take.Exhausted = " + _name);
        return nullptr;
    }
    return &Create();
}

void ObjectPool::Return(GameObject& object) {
    const auto found = std::find_if(_entries.begin(), _entries.end(),
                                    [&object](const auto& entry) { return entry->object.Get() == &object; });
    if (found != _entries.end()) {
        QueueReturn(*found);
    }
}

void ObjectPool::ReturnAll() {
    PruneDestroyed();
    for (const auto& entry : _entries) {
        QueueReturn(entry);
    }
}

bool ObjectPool::Owns(const GameObject& object) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&object](const auto& entry) { return entry->object.Get() == &object; });
}

int ObjectPool::Count() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [](const auto& entry) { return entry->object.IsAlive(); }));
}

int ObjectPool::CountInUse() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [](const auto& entry) {
        return entry->object.IsAlive() && entry->object->ActiveSelf() && !entry->returning;
    }));
}

GameObject& ObjectPool::Create() {
    GameObject& object = _factory(_world);
    if (Transform* container = Container()) {
        object.GetTransform().SetParent(container, false);
    }
    // Shared ownership lets a queued return hold a weak_ptr, which survives a reallocation of the
    // vector and expires once the entry is pruned.
    _entries.push_back(std::make_shared<Entry>(Entry{RefTo(object)}));
    return object;
}

void ObjectPool::PruneDestroyed() {
    std::erase_if(_entries, [](const auto& entry) { return !entry->object.IsAlive(); });
}

void ObjectPool::QueueReturn(const std::shared_ptr<Entry>& entry) {
    if (!entry->object.IsAlive() || !entry->object->ActiveSelf() || entry->returning) {
        return;
    }
    entry->returning = true;
    _world.DeferStructuralChange([weak = std::weak_ptr<Entry>(entry)] {
        const auto returned = weak.lock();
        // Return, Take and Return in one frame queue two steps: the first deactivates the object
        // and clears the mark, and the second then finds nothing to do.
        if (returned && returned->returning && returned->object.IsAlive()) {
            returned->returning = false;
            returned->object->SetActive(false);
        }
    });
}

Transform* ObjectPool::Container() const {
    GameObject* container = _container.Get();
    return container == nullptr ? nullptr : &container->GetTransform();
}

}  // namespace Engine
