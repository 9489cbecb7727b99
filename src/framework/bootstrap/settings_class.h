#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "framework/bootstrap/deployment_settings.h"
#include "platform/engine/process_state.h"

namespace OrventFramework {

// A process-wide settings class: plain fields with their defaults, one shared set reached with
// Get(). A game changes the fields before it starts the SDK; Reset() restores the defaults, which
// the test listener does after every test.
template <class T>
class SettingsClass {
  public:
    static T& Get() {
        static T values;
        static const Engine::ProcessState::Registration registration(typeid(T).name(), [] { values = T(); });
        return values;
    }
    static void Reset() { Get() = T(); }
};

// One field of a settings class that a deployment setting of the same name fills.
template <class T>
struct DeployedText {
    const char* key;
    std::string T::*field;
};

template <class T>
struct DeployedInteger {
    const char* key;
    int T::*field;
};

// Fills the listed fields of `target` from the section named `section`; absent settings keep the
// field's default.
template <class T, class TextFields, class IntegerFields>
void ApplyDeployment(T& target, const DeploymentSettings& settings, std::string_view section,
                     const TextFields& texts, const IntegerFields& integers) {
    for (const DeployedText<T>& entry : texts) {
        if (auto value = settings.Text(section, entry.key)) {
            target.*entry.field = std::move(*value);
        }
    }
    for (const DeployedInteger<T>& entry : integers) {
        if (const auto value = settings.Integer(section, entry.key)) {
            target.*entry.field = *value;
        }
    }
}

}  // namespace OrventFramework
