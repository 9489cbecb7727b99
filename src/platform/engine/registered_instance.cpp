/*
 * Keeps a mutex-guarded count of live class-level instances per type name, so that leftovers can
 * be counted and listed. RegisteredInstance calls Added when an object claims its slot and Removed
 * when it gives the slot up, passing the raw typeid name. Names stay raw as map keys and are
 * demangled only for output.
 */
#include "platform/engine/registered_instance.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "platform/engine/log.h"

namespace Engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, int, std::less<>> live;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::string Demangled(const std::string& name) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so free is its deleter; if demangling fails,
    // the raw name is used.
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : name;
}

}  // namespace

void InstanceRegistry::Added(std::string_view typeName) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    ++registry.live[std::string(typeName)];
}

void InstanceRegistry::Removed(std::string_view typeName) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.live.find(typeName);
    // The entry goes when its count reaches zero, so LiveNames lists only types that still have an
    // instance. Removing an unknown name does nothing.
    if (found != registry.live.end() && --found->second <= 0) {
        registry.live.erase(found);
    }
}

int InstanceRegistry::LiveCount() {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    int count = 0;
    for (const auto& entry : registry.live) {
        count += entry.second;
    }
    return count;
}

std::string InstanceRegistry::LiveNames() {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::string names;
    for (const auto& entry : registry.live) {
        names += (names.empty() ? "" : ", ") + Demangled(entry.first);
    }
    return names;
}

void InstanceRegistry::Misused(std::string_view typeName, std::string_view problem) {
    Log::Fatal(Demangled(std::string(typeName)) + ": " + std::string(problem));
}

}  // namespace Engine
