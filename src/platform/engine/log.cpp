/*
 * Sends each message to the installed sink or, without one, to standard error. One mutex guards
 * the sink and the writing, while the on/off switch is an atomic checked before the lock, so
 * disabled logging costs no locking.
 */
#include "platform/engine/log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace Engine {
namespace {

std::atomic<bool> enabled{true};
std::mutex sinkMutex;
Log::Sink sink;

const char* LevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (!enabled.load(std::memory_order_relaxed)) {
        return;
    }
    // Held while the sink runs, so a sink must not log or call SetSink itself: the mutex is not
    // recursive.
    std::lock_guard lock(sinkMutex);
    if (sink) {
        sink(level, message);
        return;
    }
    // The precision bounds the read, since a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelTag(level), static_cast<int>(message.size()), message.data());
}

void Log::Fatal(std::string_view message) {
    {
        std::lock_guard lock(sinkMutex);
        if (sink) {
            sink(LogLevel::Error, message);
        }
    }
    std::fprintf(stderr, "[fatal] %.*s\n", static_cast<int>(message.size()), message.data());
    std::abort();
}

void Log::SetEnabled(bool on) {
    enabled.store(on, std::memory_order_relaxed);
}

bool Log::IsEnabled() {
    return enabled.load(std::memory_order_relaxed);
}

Log::Sink Log::SetSink(Sink newSink) {
    std::lock_guard lock(sinkMutex);
    return std::exchange(sink, std::move(newSink));
}

}  // namespace Engine
