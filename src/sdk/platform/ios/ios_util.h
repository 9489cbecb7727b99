#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/sprite.h"
#include "platform/engine/world.h"
#include "services/web_client/http_manager.h"

namespace OrventFramework {

// What the iOS app shell answers when it is linked: its online configuration (a login-data JSON
// text), the device identifier and its request header, and whether it plays a rewarded advert.
class iOSNativeSide {
  public:
    virtual ~iOSNativeSide() = default;
    virtual std::string GetOnLineData() = 0;
    virtual std::string GetUUID() = 0;
    virtual std::string GetHeader() = 0;
    // True when the shell plays a rewarded advert, whose end it reports with "CallRewardComplete";
    // a shell without adverts answers false and reports nothing.
    virtual bool ShowReward(const std::string& /*scene*/) { return false; }
};

// The game's calls into the iOS app shell, the one place that would reach the native functions.
// Every call writes its log line; without a native side each gives its neutral answer (empty texts,
// false, failed completions), so an unlinked build starts and plays with adverts simply failing.
class iOSUtil final : public Engine::WorldService {
  public:
    using Callback = std::function<void()>;
    using BoolCallback = std::function<void(bool)>;
    using TextCallback = std::function<void(const std::string&)>;

    static iOSUtil& Instance();
    explicit iOSUtil(Engine::World& world);

    // The photo-library save in flight; the shell's "SaveImageToAlbumResult" completes it.
    Callback SaveImageToAlbumSuc;
    TextCallback SaveImageToAlbumFail;

    std::string GetOnLineData();
    std::string GetUUID();
    std::string GetHeader();
    void ShowBanner();
    void HideBanner();
    void ShowInters(const BoolCallback& complate, const std::string& scene);
    void ShowIntersByPause(int level, const BoolCallback& complate, const std::string& scene);
    void ShowIntersByFinish(int level, const BoolCallback& complate, const std::string& scene);
    // `unavailable` fails the adapter's request when no shell plays the advert.
    void ShowReward(const std::string& scene, const Callback& unavailable);
    bool IsLoadReward();
    void ShowRate();
    void VibrateShort();
    void VibrateLong();
    void SaveImageToAlbum(const Engine::PixelImage& texture, Callback suc, TextCallback fail);
    void JniLevel(const StringDictionary& param);

    // Links a native side; null unlinks it.
    void SetNativeSide(std::unique_ptr<iOSNativeSide> native) { _native = std::move(native); }

  private:
    std::unique_ptr<iOSNativeSide> _native;
};

}  // namespace OrventFramework
