#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Hosts {

// One argument or result of a static call into the Android app shell.
using JavaValue = std::variant<std::monostate, bool, int, float, std::string>;
using JavaArguments = std::vector<JavaValue>;

// What the Java side threw. Callers of the bridge catch it, log its message and answer neutrally.
class JavaException final : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The native Android app shell as the game's Java bridge reaches it: static methods by class and
// method name. A call the shell does not know, or arguments of the wrong kinds, throw.
class AndroidShell {
  public:
    virtual ~AndroidShell() = default;
    virtual JavaValue CallStatic(std::string_view className, std::string_view method,
                                 const JavaArguments& arguments) = 0;
};

}  // namespace Hosts
