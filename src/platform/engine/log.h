#pragma once

#include <functional>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// The platform log: one line per message, written to standard error unless a sink is installed,
// and only while the global log switch is on. Safe to call from any thread.
class Log final {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);
    // For programming errors the process cannot go on from: writes the message whatever the log
    // switch says (to standard error, and to the sink when one is installed), then aborts.
    [[noreturn]] static void Fatal(std::string_view message);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Replaces where lines go; an empty sink restores standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

}  // namespace Engine
