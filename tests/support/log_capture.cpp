/*
 * Redirects the process-wide log into a list for the lifetime of one object. The constructor saves
 * the enabled flag and the old sink, and the destructor puts both back, so nested captures must
 * end in reverse order.
 */
#include "support/log_capture.h"

#include <algorithm>

namespace TestSupport {

LogCapture::LogCapture() : _wasEnabled(Engine::Log::IsEnabled()) {
    Engine::Log::SetEnabled(true);
    // The sink holds this object's address, so it must be removed before the object dies. The text
    // is a view and is copied to outlast the call.
    _previous = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Engine::Log::SetSink(std::move(_previous));
    Engine::Log::SetEnabled(_wasEnabled);
}

bool LogCapture::Contains(const std::string& fragment) const {
    return Count(fragment) > 0;
}

// Counts matching lines, not occurrences: a line that holds the fragment twice counts once.
int LogCapture::Count(const std::string& fragment) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const Line& line) {
        return line.text.find(fragment) != std::string::npos;
    }));
}

}  // namespace TestSupport
