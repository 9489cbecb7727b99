/*
 * Turns sprites into mipmap chains, either on one background thread or on the thread that calls. A
 * key passes from the waiting queue to being made and then to the finished queue, where TakeMade
 * or Take picks it up. One mutex guards these three stages and the stop flag, and one condition
 * variable wakes both the worker and a caller waiting in Take. The slow picture work runs with the
 * mutex released, so a key's stage must be recorded before each release.
 */
#include "platform/desktop/picture_decoder.h"

#include <algorithm>
#include <utility>

#include "platform/desktop/background_priority.h"
#include "platform/desktop/picture_loader.h"
#include "platform/desktop/sdl_pixels.h"

namespace Desktop {
namespace {

// Layers made ahead of their upload wait in memory, 85 kB each; the uploads come a few a frame.
constexpr std::size_t kMostMadeAhead = 2;

// Scales by the longer side, which must be positive because it is the divisor: 256x64 into 128
// gives a scale of 0.5 and a 128x32 picture. A very thin picture would round down to nothing, as
// 1000x2 does (2 * 0.128 is 0.256), so each side is held to at least one pixel.
Engine::PixelImage FitToSquare(const Engine::PixelImage& picture, int size) {
    const float scale =
        static_cast<float>(size) / static_cast<float>(std::max(picture.width, picture.height));
    const int width = std::max(1, static_cast<int>(static_cast<float>(picture.width) * scale));
    const int height = std::max(1, static_cast<int>(static_cast<float>(picture.height) * scale));
    return CentredInSquare(ResizeImage(picture, width, height), size);
}

template <typename Item>
std::optional<Item> Remove(std::deque<Item>& items, const std::string& key) {
    const auto found =
        std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.key == key; });
    if (found == items.end()) {
        return std::nullopt;
    }
    Item item = std::move(*found);
    items.erase(found);
    return item;
}

}  // namespace

std::vector<Engine::PixelImage> LayerLevels(const Engine::Sprite& sprite, const EmojiFace* emoji, int size) {
    const Engine::PixelImage picture = LoadPicture(sprite, emoji);
    if (picture.width <= 0) {
        return {};
    }
    std::vector<Engine::PixelImage> levels{FitToSquare(picture, size)};
    for (Engine::PixelImage& smaller : HalvingChain(levels.front())) {
        levels.push_back(std::move(smaller));
    }
    return levels;
}

PictureDecoder::~PictureDecoder() {
    {
        const std::lock_guard lock(_mutex);
        // Set under the mutex so the worker cannot test its condition, miss the flag and then
        // sleep through the notification. Jobs still waiting are dropped; one already being made
        // is finished before the join returns.
        _stopping = true;
    }
    _changed.notify_all();
    if (_worker.joinable()) {
        _worker.join();
    }
}

bool PictureDecoder::Ask(const std::string& key, const Engine::Sprite& sprite) {
    const std::lock_guard lock(_mutex);
    const auto keyed = [&](const auto& item) { return item.key == key; };
    if (_making == key || std::any_of(_waiting.begin(), _waiting.end(), keyed) ||
        std::any_of(_made.begin(), _made.end(), keyed)) {
        return false;
    }
    _waiting.push_back({key, sprite});
    if (!_worker.joinable()) {
        _worker = std::thread(&PictureDecoder::Work, this);
    }
    _changed.notify_all();
    return true;
}

std::vector<PictureDecoder::Made> PictureDecoder::TakeMade(std::size_t most) {
    const std::lock_guard lock(_mutex);
    std::vector<Made> taken;
    while (!_made.empty() && taken.size() < most) {
        taken.push_back(std::move(_made.front()));
        _made.pop_front();
    }
    // Taking layers may bring the finished queue below its limit, which the worker may be waiting
    // for.
    _changed.notify_all();
    return taken;
}

PictureDecoder::Made PictureDecoder::Take(const std::string& key, const Engine::Sprite& sprite) {
    std::unique_lock lock(_mutex);
    // Waiting behind the rest of the queue on a thread of low priority could take a while; the
    // caller needs this one now.
    Remove(_waiting, key);
    // The key has just left the waiting queue, so the worker cannot start it during this wait. It
    // ends at once unless the worker is on this very key; work on another key does not hold the
    // caller up.
    _changed.wait(lock, [&] { return _making != key; });
    if (std::optional<Made> made = Remove(_made, key)) {
        return std::move(*made);
    }
    // The worker can go on with other keys while this thread makes the picture.
    lock.unlock();
    return {key, sprite, LayerLevels(sprite, _emoji, _layerSize)};
}

void PictureDecoder::Work() {
    LowerThisThreadsPriority();
    std::unique_lock lock(_mutex);
    while (true) {
        // Stopping wins over waiting jobs. Since this thread alone adds to the finished queue,
        // checking for room before starting a job is enough to keep the limit.
        _changed.wait(lock,
                      [&] { return _stopping || (!_waiting.empty() && _made.size() < kMostMadeAhead); });
        if (_stopping) {
            return;
        }
        Job job = std::move(_waiting.front());
        _waiting.pop_front();
        // Recorded under the same lock that took the job off the queue, so Ask and Take find the
        // key at one stage or another.
        _making = job.key;
        lock.unlock();
        std::vector<Engine::PixelImage> levels = LayerLevels(job.sprite, _emoji, _layerSize);
        lock.lock();
        _making.reset();
        // An empty chain is queued too, so a sprite with nothing to show still gets its answer.
        _made.push_back({std::move(job.key), std::move(job.sprite), std::move(levels)});
        _changed.notify_all();
    }
}

}  // namespace Desktop
