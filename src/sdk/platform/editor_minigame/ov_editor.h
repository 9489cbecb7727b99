#pragma once

#include "platform/engine/ref.h"
#include "sdk/platform/base/ov_sdk_base.h"

namespace Engine {
class GameObject;
}

namespace OrventSDK {

// Runs the SDK without any host: adverts are message boxes the developer answers (OK means the
// advert was watched), the banner is a strip on the alert canvas, the player's profile and
// invitations are made up, and pictures are saved into the data folder.
class OVEditor final : public OVSDKBase {
  public:
    static constexpr const char* BannerTemplatePath = "SDKPrefabs/BannerImage";

    std::string GetUMID() override;
    int GetGameVersion() override;
    std::string GetPlatformString() override;
    std::string GetPlatform() override;
    std::string GetOpenId() override;
    bool IsPrivacy() override;
    bool IsArchive() override;
    void ShowBanner(const Engine::Vector4& rect) override;
    void HideBanner() override;
    void ShowInters(BoolCallback complate, const std::string& scene) override;
    void ShowIntersByPause(int level, BoolCallback complate, const std::string& scene) override;
    void ShowIntersByFinish(int level, BoolCallback complate, const std::string& scene) override;
    using OVSDKBase::ShowReward;
    void ShowReward(const std::string& scene, Callback suc, Callback fail) override;
    void GetOnLineDataSuc(Callback suc, TextCallback fail) override;
    void VibrateShort() override;
    void VibrateLong() override;
    void Share(const std::string& location, BoolCallback cb) override;
    void Invite(BoolCallback cb) override;
    void QueryInviteData(InviteCallback cb) override;
    void GetUserInfo(UserInfoCallback suc, ErrorCallback fail) override;
    void SaveImageToAlbum(const Engine::PixelImage& texture, Callback suc, TextCallback fail) override;

    static constexpr int FakeInvitees = 5;

  private:
    // The simulated interstitial: a message box whose OK completes the stored callback.
    void ShowSimulatedInterstitial(const char* text);
    static void RegisterBannerTemplate(Engine::World& world);

    Engine::Ref<Engine::GameObject> _bannerGo;
};

}  // namespace OrventSDK
