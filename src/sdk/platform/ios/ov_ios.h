#pragma once

#include "sdk/platform/base/ov_sdk_base.h"

namespace OrventSDK {

// The adapter for the iOS app shell: identity comes from the iOS settings, adverts, vibration and
// the photo library go through iOSUtil (banners and plain interstitials keep the base's log line), and the
// online configuration arrives asynchronously with the shell's "SDKInitComplete" message to the iOSReceiver
// object this adapter creates.
class OViOS final : public OVSDKBase {
  public:
    static constexpr int RuntimePlatform = 8;

    void Init() override;
    std::string GetUMID() override;
    int GetGameVersion() override;
    std::string GetPlatformString() override;
    std::string GetPlatform() override;
    int GetRuntimePlatform() override;
    std::string GetUUID() override;
    bool IsUseOnlineData() override;
    bool IsArchive() override;
    void ShowIntersByFinish(int level, BoolCallback complate, const std::string& scene) override;
    using OVSDKBase::ShowReward;
    void ShowReward(const std::string& scene, Callback suc, Callback fail) override;
    bool IsLoadReward() override;
    void GetOnLineDataSuc(Callback suc, TextCallback fail) override;
    void GetOnLineData(Callback suc, TextCallback fail) override;
    void VibrateShort() override;
    void VibrateLong() override;
    void SaveImageToAlbum(const Engine::PixelImage& texture, Callback suc, TextCallback fail) override;
};

}  // namespace OrventSDK
