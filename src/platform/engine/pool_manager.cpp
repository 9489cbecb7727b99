/*
 * Routes requests to object pools kept by name. Taking looks the pool up by its name, while
 * returning needs only the object and asks the pools in turn which one owns it.
 */
#include "platform/engine/pool_manager.h"

#include <utility>

#include "platform/engine/log.h"

namespace Engine {

ObjectPool& PoolManager::AddPool(std::string name, ObjectFactory factory, int initialSize, bool autoGrow,
                                 Transform* container) {
    // The name is copied here because it is moved into the map as the key afterwards.
    auto pool =
        std::make_unique<ObjectPool>(_world, name, std::move(factory), initialSize, autoGrow, container);
    ObjectPool& result = *pool;
    // Replacing a pool destroys the old one, so references and pointers to it obtained earlier
    // must not be used again.
    _pools.insert_or_assign(std::move(name), std::move(pool));
    return result;
}

GameObject* PoolManager::Take(std::string_view name) {
    ObjectPool* pool = Pool(name);
    if (pool == nullptr) {
        Log::Warning("PoolManager.Take.UnknownPool = " + std::string(name));
        return nullptr;
    }
    return pool->Take();
}

void PoolManager::Return(GameObject& object) {
    for (const auto& [name, pool] : _pools) {
        if (pool->Owns(object)) {
            pool->Return(object);
            return;
        }
    }
    Log::Warning("PoolManager.Return.NotPooled = " + object.Name());
}

void PoolManager::ReturnAll(std::string_view name) {
    if (ObjectPool* pool = Pool(name)) {
        pool->ReturnAll();
        return;
    }
    Log::Warning("PoolManager.ReturnAll.UnknownPool = " + std::string(name));
}

ObjectPool* PoolManager::Pool(std::string_view name) const {
    // The map's std::less<> comparator allows a lookup by string_view without building a string.
    const auto found = _pools.find(name);
    return found == _pools.end() ? nullptr : found->second.get();
}

}  // namespace Engine
