#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"
#include "sdk/platform/base/reward_settlement.h"
#include "services/vocabulary/data_struct.h"
#include "services/web_client/http_manager.h"

namespace OrventSDK {

class OVFileBase;

// The base of every platform adapter, a component on the persistent "OrventSDK" object. It holds
// what all platforms share: the callback of the interstitial request, the rewarded request in
// flight and its settlement, the online configuration, the install's identifier, the interstitial
// pacing counters and the readers that turn the server's switches into answers that hold without
// a configuration. Every operation is overridable; the defaults here are what an adapter inherits
// (a default that only logs never calls its callbacks).
class OVSDKBase : public Engine::Component {
  public:
    using Callback = std::function<void()>;
    using BoolCallback = std::function<void(bool)>;
    using TextCallback = std::function<void(const std::string&)>;
    using UserInfoCallback = std::function<void(const DataStruct::UserInfo&)>;
    using ErrorCallback = std::function<void(int, const std::string&)>;
    using InviteCallback = std::function<void(const std::vector<DataStruct::InviteDataList>&)>;

    static constexpr const char* UuidKey = "orvent_sdk_openid_uuid";
    static constexpr const char* UserTagKey = "ov_userTag";
    static constexpr const char* CanLevelTrackKey = "CanLevelTrack";

    BoolCallback InterstitialCallback;
    Callback LoginSuc;
    TextCallback LoginFail;

    virtual void Init();
    virtual std::string GetUMID();
    virtual int GetGameVersion();
    virtual std::string GetPlatformString();
    virtual std::string GetPlatform();
    virtual int GetRuntimePlatform();
    virtual std::string GetUUID();
    virtual std::string GetOpenId();
    virtual bool IsUseOnlineData();
    virtual bool IsPrivacy();
    virtual bool IsRealName();
    virtual bool IsArchive();
    virtual bool IsEnterGameNoData();
    // `rect` is (x, y, width, height).
    virtual void ShowBanner(const Engine::Vector4& rect);
    virtual void HideBanner();
    virtual void ShowInters(BoolCallback complate, const std::string& scene);
    virtual void ShowIntersByPause(int level, BoolCallback complate, const std::string& scene);
    virtual void ShowIntersByFinish(int level, BoolCallback complate, const std::string& scene);
    virtual void ShowInsterByOther(int level, BoolCallback complate, const std::string& scene);
    virtual bool CheckCanShowSpot(const std::string& type, int level);
    virtual int GetIntersType();
    virtual bool IsLoadInters();
    // Opens a rewarded request, one at a time and settled as RewardSettlement tells; adapters
    // override it to hand the request to their host. The base has no host: its request times out.
    virtual void ShowReward(const std::string& scene, Callback suc, Callback fail);
    virtual void ShowReward(const std::string& scene, Callback suc, Callback fail, bool isInters);
    virtual void ReloadReward();
    virtual bool IsLoadReward();
    virtual void ShowCustomAd(int sizeX, int sizeY, int posX, int posY);
    virtual void HideCustomAd();
    virtual bool IsOpenBanner();
    virtual bool IsOpneInters();
    virtual bool IsOpneOtherInters();
    virtual void GetOnLineDataSuc(Callback suc, TextCallback fail);
    virtual void GetOnLineDataComplete(bool suc);
    virtual void StartRecord(Callback suc, TextCallback fail);
    virtual void StopRecord(TextCallback succ, TextCallback fail);
    virtual void ShareRecord(Callback success, TextCallback faild, Callback cancle);
    virtual void OpenCustomerServicePage(BoolCallback cb);
    virtual int GetAge();
    virtual void QuitGame();
    virtual void GetOnLineData(Callback suc, TextCallback fail);
    virtual std::string GetTopOnId();
    virtual std::string GetTopOnKey();
    virtual std::string GetTopOnBannerId();
    virtual std::string GetTopOnInterId();
    virtual std::string GetTopOnRewardId();
    virtual bool LevelTrack();
    virtual void VibrateShort();
    virtual void VibrateLong();
    virtual void Share(const std::string& location, BoolCallback cb);
    virtual void Invite(BoolCallback cb);
    virtual void QueryInviteData(InviteCallback cb);
    virtual void GetUserInfo(UserInfoCallback suc, ErrorCallback fail);
    // A new file access object.
    virtual std::unique_ptr<OVFileBase> GetFile();
    virtual void SaveImageToAlbum(const Engine::PixelImage& texture, Callback suc, TextCallback fail);
    virtual std::string GetIntersTypeChannel();
    virtual int GetModelLevel();

    // Null until the online configuration arrived.
    const DataStruct::LoginData* GetLoginData() const { return _loginData ? &*_loginData : nullptr; }
    void SetLoginData(std::optional<DataStruct::LoginData> loginData) { _loginData = std::move(loginData); }
    const DataStruct::GameConfig* GetGameConfig() const;
    const DataStruct::ClassAscribeto* GetAscribeto() const;
    bool IsOpenVibrate() const { return _isOpenVibrate; }
    // Also stores the switch: 0 for on, 1 for off.
    void SetIsOpenVibrate(bool open);
    bool IsNewUserUUID() const { return _isNewUser; }
    // Whether the latest rewarded request earned its reward; false while one is in flight.
    bool IsRewardSuc() const { return _reward.Earned(); }
    bool IsRewardInFlight() const { return _reward.InFlight(); }
    // The host's answer to the rewarded request in flight, from a shell whose answers name no request.
    void SettleRewardInFlight(bool earned, std::string_view source) {
        _reward.SettleInFlight(earned, source);
    }
    void SetCanLevelTrack();
    OrventFramework::HttpHeaders GetHttpHeader();

    // The pacing clock in Unix seconds; replaceable so pacing can be driven by a test clock.
    std::function<std::int64_t()> UnixSecondsClock;

    OVSDKBase();

  protected:
    void Awake() override;
    // Starts a rewarded request, or refuses it while another is in flight (then nothing is returned).
    std::optional<RewardSettlement::RequestId> OpenRewardRequest(Callback suc, Callback fail);
    // An answer that names its request.
    void SettleReward(RewardSettlement::RequestId id, bool earned, std::string_view source) {
        _reward.Settle(id, earned, source);
    }

  private:
    void CreateUID();
    // The pacing decision after the error guard; throws when the configuration lacks a part.
    bool PacingDecision(const std::string& type);
    void OnOnlineDataAnswer(const std::string& answer, const Callback& suc, const TextCallback& fail);

    std::string _uuid;
    std::optional<DataStruct::LoginData> _loginData;
    std::array<int, 4> _ages{0, 8, 12, 16};
    bool _isOpenVibrate = false;
    int _curLevel = 1;
    std::int64_t _lastSpotTime = 0;
    int _pauseSpotCount = -1;
    int _finishSpotCount = -1;
    int _spotCount = 0;
    bool _isNewUser = true;
    RewardSettlement _reward;
};

}  // namespace OrventSDK
