#pragma once

#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace TestSupport {

// Collects every platform log line written while it lives, and restores the previous sink after.
class LogCapture final {
  public:
    struct Line {
        Engine::LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(const std::string& fragment) const;
    int Count(const std::string& fragment) const;
    void Clear() { _lines.clear(); }

  private:
    std::vector<Line> _lines;
    Engine::Log::Sink _previous;
    bool _wasEnabled;
};

}  // namespace TestSupport
