/*
 * Holds one save request at a time and checks that its picture can be encoded as JPEG; a failure
 * is logged and ends the request through OnSaveFailed.
 */
#include "sdk/platform/editor_minigame/wechat_save_to_album.h"

#include <utility>

#include "framework/utility/debug.h"
#include "platform/engine/image_codec.h"

namespace OrventSDK {

using OrventFramework::Utility::Debug;

WeChatSaveToAlbum& WeChatSaveToAlbum::Instance() {
    return Engine::World::Current().Service<WeChatSaveToAlbum>();
}

void WeChatSaveToAlbum::SaveImageToAlbum(const Engine::PixelImage& texture, std::function<void()> suc,
                                         std::function<void(const std::string&)> fail) {
    // Stored before encoding, because OnSaveFailed takes the failure callback from the member.
    _saveSuc = std::move(suc);
    _saveFailed = std::move(fail);
    const auto jpeg =
        _world->Service<Engine::ImageCoding>().Codec().Encode(texture, Engine::ImageFormat::Jpeg);
    if (!jpeg) {
        Debug::LogSDK("WeChatSaveToAlbum.SaveImageToAlbum.error = the picture cannot be encoded as JPEG");
        OnSaveFailed();
    }
}

void WeChatSaveToAlbum::OnSaveFailed() {
    _saveSuc = nullptr;
    // Emptied before the call, so a callback that starts another save keeps the new request's
    // callbacks.
    auto failed = std::exchange(_saveFailed, nullptr);
    if (failed) {
        failed(SaveFailedText);
    }
}

}  // namespace OrventSDK
