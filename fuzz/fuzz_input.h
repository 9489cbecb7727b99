#pragma once

// Helpers the fuzz targets share: a private scratch folder, files written from the input, and the
// input cut into the several texts a target feeds to different readers.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/bootstrap/framework_config.h"
#include "platform/engine/world.h"
#include "platform/net/network_service.h"
#include "platform/net/url_encoding.h"

namespace FuzzInput {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Up to `count` pieces separated by NUL bytes; pieces that are not there are empty.
inline std::vector<std::string> Split(std::string_view text, std::size_t count) {
    std::vector<std::string> pieces;
    while (pieces.size() + 1 < count) {
        const auto end = text.find('\0');
        if (end == std::string_view::npos) {
            break;
        }
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.emplace_back(text);
    pieces.resize(count);
    return pieces;
}

// A folder of this process alone, emptied on each call.
inline std::filesystem::path ScratchFolder(std::string_view name) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("varnex-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Points the publisher services at `folder`, so an answer is the file at its path there: the
// client reads "file://" URLs through the same transport, queries left off.
inline void ServeAnswersFrom(const std::filesystem::path& folder) {
    OrventFramework::FrameworkConfig::Get().BaseUrl = Net::FileUrl(folder) + "/";
}

// Lets every exchange end and the frames run that hand the answers over.
inline void RunUntilIdle(Engine::World& world) {
    for (int round = 0; round < 4; ++round) {
        Net::NetworkService::Of(world).Transport().PumpUntilIdle(std::chrono::seconds(2));
        world.AdvanceFrames(2);
    }
}

}  // namespace FuzzInput
