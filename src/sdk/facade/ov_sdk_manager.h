#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/utility/date_time.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"
#include "sdk/facade/sdk_facade_context.h"
#include "services/vocabulary/data_struct.h"

namespace OrventSDK {

class OVFileBase;
class OVSDKBase;

// The game's one way into the publisher SDK: it starts the SDK (the platform adapter and the
// start-up sequence of online configuration, privacy consent, real-name check and cloud archive),
// passes advert requests on through their gates and counters, opens the compliance dialogs and
// answers a few launch facts.
class OVSDKManager final : public Engine::WorldService {
  public:
    using Callback = std::function<void()>;
    using BoolCallback = std::function<void(bool)>;
    using TextCallback = std::function<void(const std::string&)>;
    using Clock = std::chrono::system_clock;

    static constexpr const char* SDKObjectName = "OrventSDK";
    static constexpr const char* FirstLaunchKey = "FirstLaunchGameTime";
    static constexpr const char* LastLaunchKey = "LastLaunchGameTime";

    static OVSDKManager& Instance();
    explicit OVSDKManager(Engine::World& world);
    ~OVSDKManager() override;

    Clock::time_point StartShowRewardAdTime;
    Clock::time_point LaunchGameTime;

    void Init();
    // Null until Init attached the adapter.
    OVSDKBase* GetSDK() const { return _SDK; }
    // The adapter's file access object, made on first use.
    OVFileBase& GetFile();
    // What the online services are handed of the SDK.
    SDKContext& Context() { return _context; }

    // `rect` is (x, y, width, height).
    void ShowBanner(const Engine::Vector4& rect);
    void HideBanner();
    bool IsShowBanner() const { return _showBanner > 0; }
    void ShowInters(BoolCallback complate, const std::string& scene);
    void ShowIntersByPause(int level, BoolCallback complate, const std::string& scene);
    void ShowIntersByFinish(int level, BoolCallback complate, const std::string& scene);
    void ShowInsterByOther(int level, BoolCallback complate, const std::string& scene);
    void ShowReward(Callback suc, Callback fail);
    void ShowReward(const std::string& scene, Callback suc, Callback fail);
    void ShowPrivacy(BoolCallback result);
    void ShowPrivacyConfirm(BoolCallback result);
    void ShowRealName(Callback suc);
    void SaveImageToAlbum(const Engine::PixelImage* texture, Callback suc, TextCallback fail);

    OrventFramework::Utility::ClockReading Now() const;
    bool IsLog();
    bool IsAbroad();
    // The "BuildParameter" text resource, read on first use; null when there is none.
    const DataStruct::BuildParameter* GetBuildParameter();
    void SetLevel(int level, const std::string& model);
    int GetCurLevel() const;
    std::string GetLevelModel() const;
    std::chrono::seconds GetTimeFromFirstLaunchToNow() const;
    bool IsNewUser() const;
    bool IsNewUserUUID() const;

  private:
    void RecordLaunch();
    void AttachAdapter();
    void StartUpOnlineData();
    void StartUpPrivacy();
    void StartUpRealName();
    void StartUpArchive();
    void FinishStartUp();
    void CountLogin();
    void ScheduleStartInterstitial();
    void RunRewardedRequest(const std::string& scene, Callback suc, Callback fail);
    // False, with a log line, for a request made before Init attached the adapter.
    bool Started(const char* request) const;
    // The gate of every banner and interstitial request; logs why a closed one refuses.
    bool Gate(const char* request, bool sdkEnabled, const char* sdkSwitch, bool adapterOpen,
              const char* adapterSwitch) const;

    Engine::World* _world;
    SDKFacadeContext _context{*this};
    OVSDKBase* _SDK = nullptr;
    std::unique_ptr<OVFileBase> _File;
    int _showBanner = 0;
    bool _buildParameterRead = false;
    std::optional<DataStruct::BuildParameter> _buildParameter;
};

}  // namespace OrventSDK
