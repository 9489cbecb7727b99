#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace Engine {

class Transform;
class World;

// Builds one fresh object of a pool (the pool's template).
using ObjectFactory = std::function<GameObject&(World& world)>;

// Objects of one template lent out and taken back. An object counts as free while it is inactive,
// so deactivating a lent object is the same as returning it. Objects the world destroyed (a scene
// change takes them unless their container survives it) simply drop out of the pool.
class ObjectPool final {
  public:
    // Builds initialSize objects at once, inactive, under the container (or at the root).
    ObjectPool(World& world, std::string name, ObjectFactory factory, int initialSize, bool autoGrow,
               Transform* container);
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    const std::string& Name() const { return _name; }

    // A free object, activated; a new one when none is free and the pool may grow (a pool that
    // may not grow still replaces destroyed objects up to its initial size). Null when exhausted.
    GameObject* Take();
    // Deactivates the object at the frame's point for structural changes; taking it again before
    // then cancels the return.
    void Return(GameObject& object);
    void ReturnAll();
    bool Owns(const GameObject& object) const;

    // Live objects, and how many of them are lent out (active and not being returned).
    int Count() const;
    int CountInUse() const;

  private:
    struct Entry {
        Ref<GameObject> object;
        bool returning = false;
    };

    GameObject& Create();
    void PruneDestroyed();
    void QueueReturn(const std::shared_ptr<Entry>& entry);
    Transform* Container() const;

    World& _world;
    std::string _name;
    ObjectFactory _factory;
    int _initialSize;
    bool _autoGrow;
    Ref<GameObject> _container;
    std::vector<std::shared_ptr<Entry>> _entries;
};

}  // namespace Engine
