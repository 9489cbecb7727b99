#pragma once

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
    // Logs the misuse of a type's class-level instance and stops the process.
    [[noreturn]] static void Misused(std::string_view typeName, std::string_view problem);
};

// The class-level `Instance()` of a controller, screen or service: set when the object is created,
// cleared when it is destroyed. Asking for it while none exists, or creating a second one while
// the first lives, is a programming error in every build: it is logged and the process stops.
//
// A class of which a scene may hold a spare object (a persistent player that a later scene brings
// again) builds its base with ClaimLater and calls ClaimInstance when the object wakes: the first
// object claims the instance, and a later one learns it is the spare and steps aside.
template <class T>
class RegisteredInstance {
  public:
    static T& Instance() {
        if (s_instance == nullptr) {
            InstanceRegistry::Misused(typeid(T).name(), "class-level instance used while none exists");
        }
        return *static_cast<T*>(s_instance);
    }
    static T* InstanceOrNull() { return static_cast<T*>(s_instance); }
    static bool HasInstance() { return s_instance != nullptr; }

  protected:
    struct ClaimLater {};

    RegisteredInstance() {
        if (!ClaimInstance()) {
            InstanceRegistry::Misused(typeid(T).name(), "a second class-level instance was created");
        }
    }
    explicit RegisteredInstance(ClaimLater) {}
    ~RegisteredInstance() { ReleaseInstance(); }
    RegisteredInstance(const RegisteredInstance&) = delete;
    RegisteredInstance& operator=(const RegisteredInstance&) = delete;

    // Makes this object the instance unless another one is; answers whether this one is now.
    bool ClaimInstance() {
        if (s_instance == nullptr) {
            s_instance = this;
            InstanceRegistry::Added(typeid(T).name());
        }
        return IsInstance();
    }
    bool IsInstance() const { return s_instance == this; }
    // Gives the instance up early (when the object is torn down before it is freed).
    void ReleaseInstance() {
        if (IsInstance()) {
            s_instance = nullptr;
            InstanceRegistry::Removed(typeid(T).name());
        }
    }

  private:
    // Kept as the base: while the base is being built or torn down the object is not yet (or no
    // longer) a T, so it is only cast down when the accessor hands it out.
    static inline RegisteredInstance* s_instance = nullptr;
};

}  // namespace Engine
