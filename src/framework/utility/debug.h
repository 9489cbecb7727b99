#pragma once

#include <concepts>
#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>

namespace OrventFramework::Utility {

// A value the framework channel writes the way it streams, rather than as text.
template <typename T>
concept StreamedLogValue = !std::convertible_to<const T&, std::string_view>;

// The three log channels of the framework, the SDK and the game. Each writes its prefix followed
// directly by the message to the platform log, and only while both its own switch and the platform
// log's global switch are on.
class Debug final {
  public:
    static inline bool IsLogFM = true;
    static inline bool IsLogSDK = true;
    static inline bool IsLogGame = true;

    // The framework channel takes any value: text as it is, a null text as empty, booleans as
    // "True"/"False", anything else the way it streams.
    static void LogFM(std::string_view log);
    static void LogFM(const char* log) { LogFM(std::string_view(log != nullptr ? log : "")); }
    template <StreamedLogValue T>
    static void LogFM(const T& log) {
        LogFM(std::string_view(ValueText(log)));
    }

    static void LogSDK(std::string_view log);
    static void Log(std::string_view log);
    static void LogWarning(std::string_view log);
    static void LogError(std::string_view log);

    // Silences all three channels, for release builds.
    static void Release();

  private:
    template <typename T>
    static std::string ValueText(const T& value) {
        if constexpr (std::same_as<T, bool>) {
            return value ? "True" : "False";
        } else {
            std::ostringstream text;
            text << value;
            return text.str();
        }
    }
};

}  // namespace OrventFramework::Utility
