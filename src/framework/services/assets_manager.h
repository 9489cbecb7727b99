#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/world.h"

namespace OrventFramework {

// What LoadWebFile hands back: filled in as the download goes, complete when its callback runs.
struct LoadWebFileResult {
    int timeout = 5;
    std::string url;
    std::string text;
    std::vector<std::uint8_t> data;
    // Completed without a connection error, with a status below 400.
    bool success = false;
    // 0 while the body is on its way, 1 once it is in: the transport does not report partial bodies.
    float progress = 0.0f;
    std::function<void(float)> onProgressChange;
};

// The read-only files shipped beside the application, and files fetched from the web.
class AssetsManager final : public Engine::WorldService {
  public:
    using WebFileCallback = std::function<void(LoadWebFileResult&)>;

    static AssetsManager& Instance();
    explicit AssetsManager(Engine::World& world);

    // The streaming-assets folder, ending in "/".
    std::string GetStreamingAssetsPath() const;
    std::string GetStreamingAssetsPath(std::string_view path) const;

    // Downloads `url` on the routine runner without blocking the frame. The result is returned at
    // once so a caller can set onProgressChange; `cb` runs with it when the download ends. A download
    // whose runner is destroyed first is abandoned and never calls back.
    std::shared_ptr<LoadWebFileResult> LoadWebFile(std::string url, WebFileCallback cb);

  private:
    Engine::World* _world;
};

}  // namespace OrventFramework
