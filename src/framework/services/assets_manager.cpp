/*
 * Builds paths into the streaming-assets folder and downloads web files in a coroutine.
 * LoadWebFile creates a result shared by the caller and the routine, starts the routine and
 * returns. The routine sends the request, reports progress once a frame until the answer arrives,
 * then fills the result and runs the callback.
 */
#include "framework/services/assets_manager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "framework/bootstrap/coroutine_manager.h"
#include "framework/utility/debug.h"
#include "platform/engine/resources.h"
#include "platform/engine/routine.h"
#include "platform/net/network_service.h"

namespace OrventFramework {
namespace {

using Answer = std::shared_ptr<std::optional<Net::HttpResponse>>;

void ReportProgress(LoadWebFileResult& result, float progress) {
    result.progress = progress;
    if (result.onProgressChange) {
        result.onProgressChange(progress);
    }
}

// The share of the announced length that has arrived; 0 while the length is unknown.
float ReceivedShare(Engine::World& world, Net::RequestId id) {
    const auto progress = Net::NetworkService::Of(world).Transport().Progress(id);
    // An unknown length must not reach the division. Otherwise 50 of 200 bytes gives 0.25, and the
    // minimum caps the share at 1 if more arrives than was announced.
    if (!progress || progress->expected <= 0) {
        return 0.0f;
    }
    return static_cast<float>(std::min(progress->received, progress->expected)) /
           static_cast<float>(progress->expected);
}

// The url, result and callback are taken by value because they must live in the coroutine's frame
// across suspensions; the world is only referenced and must outlive the routine.
Engine::Routine DownloadRoutine(Engine::World& world, std::string url,
                                std::shared_ptr<LoadWebFileResult> result,
                                AssetsManager::WebFileCallback cb) {
    Utility::Debug::LogFM("+++++++++TimeOut:" + std::to_string(result->timeout));
    Net::HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = result->timeout;
    // Shared with the response handler, so the handler still writes to live memory if the routine
    // is gone.
    auto answer = std::make_shared<std::optional<Net::HttpResponse>>();
    const Net::RequestId id = Net::NetworkService::Of(world).Transport().Send(
        std::move(request), [answer](const Net::HttpResponse& response) { *answer = response; });
    // Lives in the coroutine's frame, so it is destroyed along with an abandoned routine.
    const Net::PendingRequest pending(world, id);
    while (!answer->has_value()) {
        ReportProgress(*result, ReceivedShare(world, id));
        co_await Engine::NextFrame();
    }
    const Net::HttpResponse& response = **answer;
    // The body is copied on failure too, so the callback has to check success before using it.
    result->text = response.body;
    result->data.assign(response.body.begin(), response.body.end());
    result->success = response.Succeeded();
    result->progress = 1.0f;
    if (cb) {
        cb(*result);
    }
}

}  // namespace

AssetsManager& AssetsManager::Instance() {
    return Engine::World::Current().Service<AssetsManager>();
}

AssetsManager::AssetsManager(Engine::World& world) : _world(&world) {
    Utility::Debug::LogFM("AssetsManager init");
}

std::string AssetsManager::GetStreamingAssetsPath() const {
    // The trailing slash lets the overload below append a relative path directly.
    return (_world->GetResources().AssetDirectory() / "StreamingAssets").string() + "/";
}

std::string AssetsManager::GetStreamingAssetsPath(std::string_view path) const {
    return GetStreamingAssetsPath() + std::string(path);
}

std::shared_ptr<LoadWebFileResult> AssetsManager::LoadWebFile(std::string url, WebFileCallback cb) {
    auto result = std::make_shared<LoadWebFileResult>();
    CoroutineManager::Instance().StartCoroutine(
        DownloadRoutine(*_world, std::move(url), result, std::move(cb)));
    return result;
}

}  // namespace OrventFramework
