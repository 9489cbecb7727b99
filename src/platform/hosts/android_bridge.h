#pragma once

#include <memory>
#include <string>

#include "platform/engine/world.h"
#include "platform/hosts/android_shell.h"

namespace Hosts {

// The world's way into the Android shell (world.Service<AndroidBridge>()). Without a shell every
// call throws, as a Java bridge does when the class is missing.
class AndroidBridge final : public Engine::WorldService {
  public:
    explicit AndroidBridge(Engine::World&) {}

    bool HasShell() const { return _shell != nullptr; }
    void SetShell(std::unique_ptr<AndroidShell> shell) { _shell = std::move(shell); }
    JavaValue CallStatic(std::string_view className, std::string_view method, const JavaArguments& arguments);

  private:
    std::unique_ptr<AndroidShell> _shell;
};

// A handle on one shell class, the way the game names it ("com.util.JniUtil"). Results of another
// kind than asked for throw like a Java-side type error.
class AndroidJavaClass final {
  public:
    AndroidJavaClass(Engine::World& world, std::string className)
        : _world(&world), _className(std::move(className)) {}

    const std::string& ClassName() const { return _className; }

    template <class Result = void>
    Result CallStatic(std::string_view method, const JavaArguments& arguments = {}) const {
        JavaValue result = _world->Service<AndroidBridge>().CallStatic(_className, method, arguments);
        if constexpr (!std::is_void_v<Result>) {
            if (auto* typed = std::get_if<Result>(&result)) {
                return std::move(*typed);
            }
            throw JavaException(_className + "." + std::string(method) + " answered with another type");
        }
    }

  private:
    Engine::World* _world;
    std::string _className;
};

}  // namespace Hosts
