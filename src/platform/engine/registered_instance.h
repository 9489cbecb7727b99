#pragma once

#include <cassert>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Engine {

// Counts live class-level instances so a test listener can fail a test that leaves one behind.
class InstanceRegistry final {
  public:
    static void Added(std::string_view typeName);
    static void Removed(std::string_view typeName);
    static int LiveCount();
    // Names of the types whose instance is still set.
    static std::string LiveNames();
};

// The class-level `Instance()` of a controller, screen or service: set when the object is created
// (asserting there was none), cleared when it is destroyed; the accessor asserts it is set.
template <class T>
class RegisteredInstance {
  public:
    static T& Instance() {
        assert(s_instance != nullptr && "class-level instance used while none exists");
        return *static_cast<T*>(s_instance);
    }
    static T* InstanceOrNull() { return static_cast<T*>(s_instance); }
    static bool HasInstance() { return s_instance != nullptr; }

  protected:
    RegisteredInstance() {
        assert(s_instance == nullptr && "a second class-level instance was created");
        s_instance = this;
        InstanceRegistry::Added(typeid(T).name());
    }
    ~RegisteredInstance() {
        if (s_instance == this) {
            s_instance = nullptr;
            InstanceRegistry::Removed(typeid(T).name());
        }
    }
    RegisteredInstance(const RegisteredInstance&) = delete;
    RegisteredInstance& operator=(const RegisteredInstance&) = delete;

  private:
    // Kept as the base: while the base is being built or torn down the object is not yet (or no
    // longer) a T, so it is only cast down when the accessor hands it out.
    static inline RegisteredInstance* s_instance = nullptr;
};

}  // namespace Engine
