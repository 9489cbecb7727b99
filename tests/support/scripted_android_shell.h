/*
 * Stands in for the Java side in tests. A test fills the answers and the set of throwing methods,
 * runs the code that uses the shell, then reads the recorded calls.
 */
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/hosts/android_shell.h"

namespace TestSupport {

// A shell that answers from a table, records every call and throws for the methods it is told to.
class ScriptedAndroidShell final : public Hosts::AndroidShell {
  public:
    struct Call {
        std::string method;
        Hosts::JavaArguments arguments;
    };

    // The class name is ignored, so methods of the same name in different Java classes share one
    // answer and one count. A method without an answer returns a default JavaValue.
    Hosts::JavaValue CallStatic(std::string_view, std::string_view method,
                                const Hosts::JavaArguments& arguments) override {
        // Recorded before the throw, so failed calls count too. A method listed in both tables
        // throws.
        calls.push_back({std::string(method), arguments});
        if (throwing.contains(std::string(method))) {
            throw Hosts::JavaException("boom");
        }
        const auto answer = answers.find(std::string(method));
        return answer != answers.end() ? answer->second : Hosts::JavaValue();
    }

    int CountOf(const std::string& method) const {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.method == method; }));
    }

    std::map<std::string, Hosts::JavaValue> answers;
    std::set<std::string> throwing;
    std::vector<Call> calls;
};

}  // namespace TestSupport
