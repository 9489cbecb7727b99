#pragma once

#include <functional>
#include <string>

#include "platform/engine/sprite.h"
#include "platform/engine/world.h"

namespace OrventSDK {

// Hands a picture to the WeChat host's photo album as JPEG. The host answers later, so the
// request's callbacks are kept until then; without a host nobody answers and no callback runs.
// A picture that cannot be encoded fails at once, since no host could save it either.
class WeChatSaveToAlbum final : public Engine::WorldService {
  public:
    static constexpr const char* SaveFailedText = "SaveToFile is error";

    static WeChatSaveToAlbum& Instance();
    explicit WeChatSaveToAlbum(Engine::World& world) : _world(&world) {}

    void SaveImageToAlbum(const Engine::PixelImage& texture, std::function<void()> suc,
                          std::function<void(const std::string&)> fail);

  private:
    // The host's failure answer; runs the stored failure once.
    void OnSaveFailed();

    Engine::World* _world;
    std::function<void()> _saveSuc;
    std::function<void(const std::string&)> _saveFailed;
};

}  // namespace OrventSDK
