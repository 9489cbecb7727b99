#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/object_pool.h"
#include "platform/engine/world.h"

namespace Engine {

// The world's object pools by name (world.Service<PoolManager>()). Unknown names and objects that
// belong to no pool are reported with one log line and change nothing.
class PoolManager final : public WorldService {
  public:
    explicit PoolManager(World& world) : _world(world) {}

    // A pool under this name replaces the one there was; the old pool's objects stay where they are.
    ObjectPool& AddPool(std::string name, ObjectFactory factory, int initialSize, bool autoGrow,
                        Transform* container = nullptr);
    // An activated object of the named pool, or null (unknown name, or an exhausted pool).
    GameObject* Take(std::string_view name);
    void Return(GameObject& object);
    void ReturnAll(std::string_view name);
    ObjectPool* Pool(std::string_view name) const;

  private:
    World& _world;
    std::map<std::string, std::unique_ptr<ObjectPool>, std::less<>> _pools;
};

}  // namespace Engine
