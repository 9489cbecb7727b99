/*
 * Sends the messages of three channels to the platform log through one shared gate. The switches
 * are static and read on each call, so a change takes effect with the next message.
 */
#include "framework/utility/debug.h"

#include <string>

#include "platform/engine/log.h"

namespace OrventFramework::Utility {
namespace {

// Joins prefix and message only after both switches pass, so a silenced channel costs no
// allocation here.
void WriteChannel(bool channelOn, Engine::LogLevel level, std::string_view prefix, std::string_view log) {
    if (!channelOn || !Engine::Log::IsEnabled()) {
        return;
    }
    std::string line;
    line.reserve(prefix.size() + log.size());
    line.append(prefix).append(log);
    Engine::Log::Write(level, line);
}

}  // namespace

void Debug::LogFM(std::string_view log) {
    WriteChannel(IsLogFM, Engine::LogLevel::Info, "OVFM.", log);
}

void Debug::LogSDK(std::string_view log) {
    WriteChannel(IsLogSDK, Engine::LogLevel::Info, "OVSDK.", log);
}

void Debug::Log(std::string_view log) {
    WriteChannel(IsLogGame, Engine::LogLevel::Info, "OV.", log);
}

void Debug::LogWarning(std::string_view log) {
    WriteChannel(IsLogGame, Engine::LogLevel::Warning, "OV.", log);
}

void Debug::LogError(std::string_view log) {
    WriteChannel(IsLogGame, Engine::LogLevel::Error, "OV.", log);
}

// Warnings and errors hang on the game switch as well, so they fall silent together with ordinary
// messages.
void Debug::Release() {
    IsLogFM = false;
    IsLogSDK = false;
    IsLogGame = false;
}

}  // namespace OrventFramework::Utility
