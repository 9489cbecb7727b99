#pragma once

#include <functional>
#include <string>
#include <tuple>

namespace Engine {

// The state that outlives every World: settings classes, static events, the device language and
// the like. Each piece registers once how to restore its start-up value and, where something can
// be left behind in it, how to tell; a test listener restores every piece after each test and fails
// a test that left something behind, so no test depends on another's order.
class ProcessState final {
  public:
    // What was left behind, for the failure message; empty when the piece is clean.
    using LeakCheck = std::function<std::string()>;

    // Registers a piece for the whole process; `leaks` may be empty for state that cannot leak.
    static void Register(std::string name, std::function<void()> reset, LeakCheck leaks = {});
    // One line per piece that left something behind; empty when none did.
    static std::string Leaks();
    static void ResetAll();

    // Registers a piece when the process starts, as a static member or a namespace-scope object.
    struct Registration final {
        Registration(std::string name, std::function<void()> reset, LeakCheck leaks = {}) {
            Register(std::move(name), std::move(reset), std::move(leaks));
        }
    };

    // A set of static events: a handler still subscribed is left behind, and a reset starts every
    // event afresh with no handlers.
    template <class... Events>
    static Registration StaticEvents(std::string name, Events&... events) {
        const auto all = std::tie(events...);
        return Registration(
            std::move(name), [all] { std::apply([](auto&... each) { ((each = Events()), ...); }, all); },
            [all] {
                const int handlers =
                    std::apply([](const auto&... each) { return (each.SubscriberCount() + ...); }, all);
                return handlers == 0 ? std::string()
                                     : std::to_string(handlers) + " handlers still subscribed";
            });
    }
};

}  // namespace Engine
