#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/sprite.h"

namespace Desktop {

class EmojiFace;

// The sprite's picture fitted, centred and keeping its proportions, into a square of `size`
// pixels with clear margins, and halved from there down to one pixel: every mipmap level of a
// layer of the picture atlas. Empty when the sprite has nothing to show.
std::vector<Engine::PixelImage> LayerLevels(const Engine::Sprite& sprite, const EmojiFace* emoji, int size);

// Makes the atlas's layers on a thread of its own, below the frame loop. Reading a picture, or
// drawing one from the emoji font, and fitting it costs about half a millisecond, and a level
// needs a score of them, which would otherwise be made in the menu's frames and in the
// cross-fades over it. Uploading what was made stays with the caller, on the thread that owns the
// GL context.
class PictureDecoder final {
  public:
    struct Made {
        std::string key;
        // What it was made from: the atlas keeps hold of where its pixels came from.
        Engine::Sprite sprite;
        std::vector<Engine::PixelImage> levels;
    };

    PictureDecoder(const EmojiFace* emoji, int layerSize) : _emoji(emoji), _layerSize(layerSize) {}
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Starts making the sprite's layer under `key` in the background; false when that key is
    // already asked for and not yet taken.
    bool Ask(const std::string& key, const Engine::Sprite& sprite);
    // At most `most` of the layers made in the background, oldest first.
    std::vector<Made> TakeMade(std::size_t most);
    // The sprite's layer under `key`: one made in the background, waited for while the worker
    // makes it, or made on the calling thread when the worker has not started on it.
    Made Take(const std::string& key, const Engine::Sprite& sprite);

  private:
    struct Job {
        std::string key;
        Engine::Sprite sprite;
    };

    void Work();

    const EmojiFace* _emoji;
    int _layerSize;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Job> _waiting;
    std::optional<std::string> _making;
    std::deque<Made> _made;
    bool _stopping = false;
    // Started by the first question, so a run that never asks has no thread.
    std::thread _worker;
};

}  // namespace Desktop
