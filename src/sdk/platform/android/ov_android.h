#pragma once

#include "sdk/platform/base/ov_sdk_base.h"

namespace OrventSDK {

// The adapter for the Android app shell: identity, adverts, vibration and the online
// configuration come from the shell through AndroidUtil; its answers come back through the
// AndroidReceiver object this adapter creates.
class OVAndroid final : public OVSDKBase {
  public:
    void Init() override;
    std::string GetUMID() override;
    int GetGameVersion() override;
    std::string GetPlatformString() override;
    std::string GetPlatform() override;
    std::string GetUUID() override;
    std::string GetOpenId() override;
    bool IsPrivacy() override;
    bool IsRealName() override;
    bool IsArchive() override;
    void ShowBanner(const Engine::Vector4& rect) override;
    void HideBanner() override;
    void ShowInters(BoolCallback complate, const std::string& scene) override;
    void ShowIntersByPause(int level, BoolCallback complate, const std::string& scene) override;
    void ShowIntersByFinish(int level, BoolCallback complate, const std::string& scene) override;
    using OVSDKBase::ShowReward;
    void ShowReward(const std::string& scene, Callback suc, Callback fail) override;
    void ShowCustomAd(int sizeX, int sizeY, int posX, int posY) override;
    void HideCustomAd() override;
    void GetOnLineDataSuc(Callback suc, TextCallback fail) override;
    int GetAge() override;
    void GetOnLineData(Callback suc, TextCallback fail) override;
    // The app ends, as a declined privacy consent asks: the player has not agreed to play.
    void QuitGame() override;
    void VibrateShort() override;
    void VibrateLong() override;
    void SaveImageToAlbum(const Engine::PixelImage& texture, Callback suc, TextCallback fail) override;

    static constexpr int ShortVibrationMilliseconds = 50;
    static constexpr int LongVibrationMilliseconds = 80;

  private:
    void Vibrate(bool longVibration);
    // The shell's login still running: it answers through the receiver when it ends.
    void AwaitShellLogin(Callback suc, TextCallback fail);
    void ApplyOnlineData(DataStruct::LoginData data, Callback suc, TextCallback fail);
};

}  // namespace OrventSDK
