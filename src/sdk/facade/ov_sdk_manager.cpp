/*
 * Runs the SDK's start-up and stands between the game and the platform adapter. Init attaches the
 * adapter and starts a chain of online data, privacy consent, real name and archive; each step
 * calls the next when it is done or not wanted, up to FinishStartUp, which raises InitComplete. A
 * step may answer after Init has returned, and failed online data or a declined consent can end
 * the chain. Banner and interstitial requests pass Started and Gate before they reach the adapter.
 * _SDK is null until AttachAdapter has run, so requests have to test it first.
 */
#include "sdk/facade/ov_sdk_manager.h"

#include <cstdio>

#include "framework/alerts/alert_manager.h"
#include "framework/bootstrap/coroutine_manager.h"
#include "framework/bootstrap/framework_config.h"
#include "framework/bootstrap/game_loader.h"
#include "framework/dialogs/dialog_manager.h"
#include "framework/utility/debug.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences_store.h"
#include "platform/engine/resources.h"
#include "sdk/compliance/compliance_templates.h"
#include "sdk/platform/android/ov_android.h"
#include "sdk/platform/editor_minigame/ov_editor.h"
#include "sdk/platform/editor_minigame/ov_file_base.h"
#include "services/server_time/server_time.h"
#include "services/storage_archive/archives_manager.h"
#include "services/storage_archive/storager_manager.h"
#include "services/vocabulary/sdk_config.h"
#include "services/vocabulary/sdk_event.h"

namespace OrventSDK {
namespace {

using OrventFramework::Utility::ClockReading;
using OrventFramework::Utility::DateTime;
using OrventFramework::Utility::Debug;

constexpr float RewardLoadingSeconds = 7.0f;
constexpr float RewardFailureToastSeconds = 1.6f;
constexpr const char* RewardFailureKey = "sdk_video_fail";

// Reads back what DateTime::FormatDateTime wrote ("yyyy-MM-dd HH:mm:ss").
std::optional<ClockReading> ParseDateTime(const std::string& text) {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    // Fewer than six fields, as with the empty string of a preference not yet written, means there
    // is no time to return.
    if (std::sscanf(text.c_str(), "%d-%u-%u %d:%d:%d", &year, &month, &day, &hours, &minutes, &seconds) !=
        6) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                           std::chrono::day(day)};
    // sscanf accepts any numbers, so a date the calendar lacks, such as 2023-02-30, is refused
    // here.
    if (!date.ok()) {
        return std::nullopt;
    }
    return std::chrono::local_days(date) + std::chrono::hours(hours) + std::chrono::minutes(minutes) +
           std::chrono::seconds(seconds);
}

std::string DialogPath(const std::string& configured, const char* landscape, const char* portrait) {
    return SDKDialogPaths::Choose(configured, landscape, portrait);
}

}  // namespace

// Needs a current world, because the manager is one of that world's services.
OVSDKManager& OVSDKManager::Instance() {
    return Engine::World::Current().Service<OVSDKManager>();
}

OVSDKManager::OVSDKManager(Engine::World& world)
    : StartShowRewardAdTime(Clock::now()), LaunchGameTime(Clock::now()), _world(&world) {}

OVSDKManager::~OVSDKManager() = default;

// The first call decides which file service is used: the adapter's if one is attached, otherwise a
// plain OVFileBase. Later calls return the same object, even if an adapter has been attached
// since.
OVFileBase& OVSDKManager::GetFile() {
    if (!_File) {
        _File = _SDK != nullptr ? _SDK->GetFile() : std::make_unique<OVFileBase>();
    }
    return *_File;
}

void OVSDKManager::Init() {
    // The game loader may already be in the world; it and the server time are set up here just
    // when it isn't.
    if (_world->Find(OrventFramework::GameLoader::ObjectName) == nullptr) {
        OrventFramework::GameLoader::FindOrCreate(*_world);
        ServerTime::Init();
    }
    RecordLaunch();
    // The adapter's object doubles as the mark that start-up has begun. A second Init records the
    // launch again but attaches no second adapter and starts no second chain.
    if (_world->Find(SDKObjectName) != nullptr) {
        return;
    }
    // The compliance dialogs the start-up may open come from these templates.
    ComplianceTemplates::Register(_world->GetResources());
    // The order matters: AttachAdapter sets _SDK, which the next line uses, and the archive needs
    // its context before the chain, which may reach its GetOnlineData straight away.
    AttachAdapter();
    _SDK->Init();
    ArchivesManager::Instance().Init(_context);
    StartUpOnlineData();
}

void OVSDKManager::RecordLaunch() {
    Engine::PreferencesStore& preferences = _world->Preferences();
    const std::string now = DateTime::FormatDateTime(DateTime::Now());
    // An empty string stands for a first launch not yet recorded. Once written, the value is kept
    // here, since GetTimeFromFirstLaunchToNow measures from it.
    if (preferences.GetString(FirstLaunchKey).empty()) {
        preferences.SetString(FirstLaunchKey, now);
    }
    preferences.SetString(LastLaunchKey, now);
    LaunchGameTime = Clock::now();
}

void OVSDKManager::AttachAdapter() {
    Engine::GameObject& object = _world->CreateObject(SDKObjectName);
    // The object has to outlast scene changes: _SDK points to a component on it, and Init looks
    // for it by name.
    object.DontDestroyOnLoad();
    Debug::LogSDK("OVSDKManager.Init version = " + SDKConfig::Get().Version +
                  " GameName:" + SDKConfig::Get().GameName);
    // Comes after the version line above, so that line is issued before the log switch is applied.
    Engine::Log::SetEnabled(IsLog());
    // The device adapter, unless the game asked to simulate the host (the desktop shell answers the
    // device adapter's calls, so both run here).
    if (SDKConfig::Get().AddEditorComponent) {
        _SDK = &object.AddComponent<OVEditor>();
    } else {
        _SDK = &object.AddComponent<OVAndroid>();
    }
}

// First step of the chain. The callbacks capture this, so the manager must still exist when the
// adapter answers.
void OVSDKManager::StartUpOnlineData() {
    if (!_SDK->IsUseOnlineData()) {
        StartUpPrivacy();
        return;
    }
    _SDK->GetOnLineData([this] { StartUpPrivacy(); },
                        [this](const std::string& message) {
                            // The adapter decides whether missing data is fatal. If the game may
                            // start without it, the chain goes on as after a success; otherwise it
                            // stops here, and listeners get GetOnlineDataFail instead of
                            // InitComplete.
                            if (_SDK->IsEnterGameNoData()) {
                                StartUpPrivacy();
                                return;
                            }
                            Debug::LogSDK("InitOnlineData.fail " + message);
                            SDKEvent::GetOnlineDataFail.Raise(message);
                        });
}

void OVSDKManager::StartUpPrivacy() {
    if (!_SDK->IsPrivacy()) {
        StartUpRealName();
        return;
    }
    // A second decline has already asked the platform to quit, from the confirmation dialog itself;
    // the start-up only ends here.
    ShowPrivacy([this](bool accepted) {
        if (accepted) {
            StartUpRealName();
        } else {
            Debug::LogSDK("OVSDKManager.StartUp ends: the privacy consent was declined");
        }
    });
}

// Reached when consent was given or wasn't needed, so the player isn't asked for a name before
// that.
void OVSDKManager::StartUpRealName() {
    if (!_SDK->IsRealName()) {
        StartUpArchive();
        return;
    }
    ShowRealName([this] { StartUpArchive(); });
}

void OVSDKManager::StartUpArchive() {
    if (!_SDK->IsArchive()) {
        FinishStartUp();
        return;
    }
    // Both arguments of the answer are ignored: start-up finishes whatever the archive reports.
    ArchivesManager::Instance().GetOnlineData([this](auto, const std::string&) { FinishStartUp(); });
}

void OVSDKManager::FinishStartUp() {
    // Raised before CountLogin, so a listener reading the login counters during the event still
    // sees the values from before this start.
    SDKEvent::InitComplete.Raise();
    CountLogin();
    ScheduleStartInterstitial();
}

// Counts starts and distinct login days. On the first start the stored date is empty and differs
// from today, so the days go from 0 to 1; a second start on the same date raises just the number
// of starts.
void OVSDKManager::CountLogin() {
    StoragerManager& store = StoragerManager::Instance();
    const int times = store.GetInt(StoragerManager::ov_login_times, 0);
    store.SetInt(StoragerManager::ov_login_times, times + 1);
    // Takes the day from ServerTime through Now(), unlike RecordLaunch, which uses
    // DateTime::Now().
    const std::string today = DateTime::FormatDate(Now());
    if (store.GetString(StoragerManager::ov_cur_login_date) != today) {
        store.SetInt(StoragerManager::ov_login_days, store.GetInt(StoragerManager::ov_login_days, 0) + 1);
        store.SetString(StoragerManager::ov_cur_login_date, today);
    }
    // Logs the count before this start: with 4 stored, 5 is written and 4 logged.
    Debug::LogSDK("OVSDKManager.InitEnd.times " + std::to_string(times));
}

void OVSDKManager::ScheduleStartInterstitial() {
    const DataStruct::GameConfig* config = _SDK->GetGameConfig();
    // Without a game config, or without a start advert in it, nothing is scheduled.
    if (config == nullptr || !config->gameStartSpot) {
        return;
    }
    const DataStruct::GameStartSpot& spot = *config->gameStartSpot;
    // New and old installs have separate switches and delays. With newOpen 1 and newTime 30, a new
    // install gets the advert 30 seconds after start-up, while oldOpen and oldTime play no part.
    const bool newInstall = IsNewUserUUID();
    const bool open = newInstall ? spot.newOpen != 0 : spot.oldOpen != 0;
    if (!open) {
        return;
    }
    const int seconds = newInstall ? spot.newTime : spot.oldTime;
    // Through the facade's own request, so the server's and the game's advert switches hold here
    // too and the advert is counted like every other.
    OrventFramework::CoroutineManager::Instance().Delay(static_cast<float>(seconds),
                                                        [this] { ShowInters(nullptr, ""); });
}

// Has to stand to the left of Gate in a condition: the arguments of Gate call _SDK, and the short
// circuit keeps them from being evaluated while it is null.
bool OVSDKManager::Started(const char* request) const {
    if (_SDK == nullptr) {
        Debug::LogSDK(std::string(request) + " fail, the SDK is not started");
        return false;
    }
    return true;
}

// Logs just the first closed switch, the SDK's before the adapter's. Both values are worked out
// before the call, so the adapter is asked even if the SDK switch is off.
bool OVSDKManager::Gate(const char* request, bool sdkEnabled, const char* sdkSwitch, bool adapterOpen,
                        const char* adapterSwitch) const {
    if (!sdkEnabled) {
        Debug::LogSDK(std::string(request) + " fail, SDKConfig." + sdkSwitch + " = false");
        return false;
    }
    if (!adapterOpen) {
        Debug::LogSDK(std::string(request) + " fail, " + adapterSwitch + " = false");
        return false;
    }
    return true;
}

void OVSDKManager::ShowBanner(const Engine::Vector4& rect) {
    if (!Started("ShowBanner") || !Gate("ShowBanner", SDKConfig::Get().EnableBanner, "EnableBanner",
                                        _SDK->IsOpenBanner(), "IsOpenBanner")) {
        return;
    }
    StoragerManager& store = StoragerManager::Instance();
    // Counts requests that passed the gates, whether or not the adapter then manages to show a
    // banner.
    store.SetInt(StoragerManager::bannerTime, store.GetInt(StoragerManager::bannerTime, 0) + 1);
    ++_showBanner;
    _SDK->ShowBanner(rect);
}

void OVSDKManager::HideBanner() {
    // Hiding answers to the banner's own gates and their log lines.
    if (!Started("HideBanner") || !Gate("ShowBanner", SDKConfig::Get().EnableBanner, "EnableBanner",
                                        _SDK->IsOpenBanner(), "IsOpenBanner")) {
        return;
    }
    // Set to zero rather than lowered by one, so a single hide ends any number of shows.
    _showBanner = 0;
    _SDK->HideBanner();
}

// A request refused here returns without calling complate; beyond the gates, the callback is the
// adapter's to call.
void OVSDKManager::ShowInters(BoolCallback complate, const std::string& scene) {
    if (!Started("ShowInters") || !Gate("ShowInters", SDKConfig::Get().EnableInterAd, "EnableInterAd",
                                        _SDK->IsOpneInters(), "IsOpneInters")) {
        return;
    }
    StoragerManager& store = StoragerManager::Instance();
    store.SetInt(StoragerManager::intersTime, store.GetInt(StoragerManager::intersTime, 0) + 1);
    _SDK->ShowInters(std::move(complate), scene);
}

// Passes the same two switches as ShowInters but adds nothing to intersTime here.
void OVSDKManager::ShowIntersByPause(int level, BoolCallback complate, const std::string& scene) {
    if (Started("ShowIntersByPause") && Gate("ShowIntersByPause", SDKConfig::Get().EnableInterAd,
                                             "EnableInterAd", _SDK->IsOpneInters(), "IsOpneInters")) {
        _SDK->ShowIntersByPause(level, std::move(complate), scene);
    }
}

void OVSDKManager::ShowIntersByFinish(int level, BoolCallback complate, const std::string& scene) {
    if (Started("ShowIntersByFinish") && Gate("ShowIntersByFinish", SDKConfig::Get().EnableInterAd,
                                              "EnableInterAd", _SDK->IsOpneInters(), "IsOpneInters")) {
        _SDK->ShowIntersByFinish(level, std::move(complate), scene);
    }
}

void OVSDKManager::ShowInsterByOther(int level, BoolCallback complate, const std::string& scene) {
    if (!Started("ShowInsterByOther") || !Gate("ShowInsterByOther", SDKConfig::Get().EnableInterAd,
                                               "EnableInterAd", _SDK->IsOpneInters(), "IsOpneInters")) {
        return;
    }
    // This kind has a third switch of its own. When that one is closed, complate is told false, so
    // a caller waiting for the answer can go on.
    if (!_SDK->IsOpneOtherInters()) {
        Debug::LogSDK("ShowInsterByOther fail, IsOpneOtherInters = false");
        if (complate) {
            complate(false);
        }
        return;
    }
    _SDK->ShowInsterByOther(level, std::move(complate), scene);
}

void OVSDKManager::ShowReward(Callback suc, Callback fail) {
    ShowReward("", std::move(suc), std::move(fail));
}

void OVSDKManager::ShowReward(const std::string& scene, Callback suc, Callback fail) {
    // Tested before Started, so free rewards work without an adapter. The caller's suc runs first,
    // then the event reports a granted reward.
    if (SDKConfig::Get().IsFreeReward) {
        if (suc) {
            suc();
        }
        SDKEvent::RewardClose.Raise(true);
        return;
    }
    // Without an adapter the caller still gets an answer: fail, followed by the event with false.
    if (!Started("ShowReward")) {
        if (fail) {
            fail();
        }
        SDKEvent::RewardClose.Raise(false);
        return;
    }
    RunRewardedRequest(scene, std::move(suc), std::move(fail));
}

// The caller must have checked that _SDK is set. The loading display goes up before the adapter is
// asked, because either callback may come at once and has to find it there to hide.
void OVSDKManager::RunRewardedRequest(const std::string& scene, Callback suc, Callback fail) {
    OrventFramework::AlertManager& alerts = OrventFramework::AlertManager::Instance();
    alerts.ShowLoading(RewardLoadingSeconds);
    StoragerManager& store = StoragerManager::Instance();
    store.SetInt(StoragerManager::rewardTime, store.GetInt(StoragerManager::rewardTime, 0) + 1);
    StartShowRewardAdTime = Clock::now();
    _SDK->ShowReward(
        scene,
        [suc = std::move(suc)] {
            // Hidden before suc runs, so that a loading display opened by suc itself isn't taken
            // down again.
            OrventFramework::AlertManager::Instance().HideLoading();
            if (suc) {
                suc();
            }
        },
        [fail = std::move(fail)] {
            OrventFramework::AlertManager& alertManager = OrventFramework::AlertManager::Instance();
            // The toast and the hiding both come before fail, so the caller's code starts with the
            // display already cleared.
            alertManager.ShowLan(RewardFailureKey, RewardFailureToastSeconds);
            alertManager.HideLoading();
            if (fail) {
                fail();
            }
        });
}

// Anything but OK leads to the confirmation dialog, which then gives the final answer. The result
// is reported once, by whichever dialog ends the exchange; it is captured by value because the
// dialogs close after this method has returned.
void OVSDKManager::ShowPrivacy(BoolCallback result) {
    const std::string path =
        DialogPath(SDKConfig::Get().PrivacyPanel, SDKDialogPaths::PrivacyLS, SDKDialogPaths::PrivacyP);
    OrventFramework::DialogManager::Instance().Create(path, [this, result](const std::any& code) {
        if (OrventFramework::IsResult(code, OrventFramework::UIResult::OK)) {
            if (result) {
                result(true);
            }
            return;
        }
        ShowPrivacyConfirm(result);
    });
}

void OVSDKManager::ShowPrivacyConfirm(BoolCallback result) {
    const std::string path = DialogPath(SDKConfig::Get().PrivacyConfirmPanel,
                                        SDKDialogPaths::PrivacyConfirmLS, SDKDialogPaths::PrivacyConfirmP);
    // The second answer is final: OK reports true, any other close code false.
    OrventFramework::DialogManager::Instance().Create(path, [result](const std::any& code) {
        if (result) {
            result(OrventFramework::IsResult(code, OrventFramework::UIResult::OK));
        }
    });
}

void OVSDKManager::ShowRealName(Callback suc) {
    const std::string path =
        DialogPath(SDKConfig::Get().RealNamePanel, SDKDialogPaths::RealNameLS, SDKDialogPaths::RealNameP);
    // The close code isn't examined, because RealNamePanel closes just on success. A panel
    // configured in its place has to keep to that, or closing it would count as verified.
    OrventFramework::DialogManager::Instance().Create(path, [suc](const std::any&) {
        if (suc) {
            suc();
        }
    });
}

// Both refusals are reported through fail with a reason; after that the adapter has the two
// callbacks.
void OVSDKManager::SaveImageToAlbum(const Engine::PixelImage* texture, Callback suc, TextCallback fail) {
    if (texture == nullptr) {
        if (fail) {
            fail("texture is null");
        }
        return;
    }
    if (!Started("SaveImageToAlbum")) {
        if (fail) {
            fail("the SDK is not started");
        }
        return;
    }
    _SDK->SaveImageToAlbum(*texture, std::move(suc), std::move(fail));
}

ClockReading OVSDKManager::Now() const {
    return ServerTime::Instance().Now();
}

// A build parameter record, if there is one, overrides SDKConfig, and just the value 1 means on:
// isLog 0 turns logging off even if SDKConfig.IsLog is true.
bool OVSDKManager::IsLog() {
    const DataStruct::BuildParameter* parameter = GetBuildParameter();
    return parameter != nullptr ? parameter->isLog == 1 : SDKConfig::Get().IsLog;
}

bool OVSDKManager::IsAbroad() {
    const DataStruct::BuildParameter* parameter = GetBuildParameter();
    return parameter != nullptr ? parameter->abroad == 1 : SDKConfig::Get().IsAbroad;
}

const DataStruct::BuildParameter* OVSDKManager::GetBuildParameter() {
    if (!_buildParameterRead) {
        // Set before loading, so a missing resource is remembered as well and not looked up on
        // each call.
        _buildParameterRead = true;
        if (const std::optional<std::string> text = _world->GetResources().LoadText("BuildParameter")) {
            _buildParameter = ParseRecord<DataStruct::BuildParameter>(*text);
        }
    }
    return _buildParameter ? &*_buildParameter : nullptr;
}

void OVSDKManager::SetLevel(int level, const std::string& model) {
    // Goes straight to the preferences and just borrows the key names from StoragerManager; the
    // getters below have to read from the same place.
    _world->Preferences().SetInt(StoragerManager::ov_cur_level, level);
    _world->Preferences().SetString(StoragerManager::ov_cur_level_model, model);
}

int OVSDKManager::GetCurLevel() const {
    // A player without a stored level is on level 1.
    return _world->Preferences().GetInt(StoragerManager::ov_cur_level, 1);
}

std::string OVSDKManager::GetLevelModel() const {
    return _world->Preferences().GetString(StoragerManager::ov_cur_level_model, "");
}

std::chrono::seconds OVSDKManager::GetTimeFromFirstLaunchToNow() const {
    // A missing or unreadable first launch counts as no time passed.
    const std::optional<ClockReading> first = ParseDateTime(_world->Preferences().GetString(FirstLaunchKey));
    if (!first) {
        return std::chrono::seconds(0);
    }
    // Uses the clock RecordLaunch wrote with, so both ends are comparable. First launch at
    // 10:00:00 and now 12:30:00 on the same day gives 9000 seconds.
    return std::chrono::duration_cast<std::chrono::seconds>(DateTime::Now() - *first);
}

// Without an adapter, a config or an advert rule the player counts as old.
bool OVSDKManager::IsNewUser() const {
    const DataStruct::GameConfig* config = _SDK != nullptr ? _SDK->GetGameConfig() : nullptr;
    if (config == nullptr || !config->user_ad_rule) {
        return false;
    }
    // The limit is in hours and excluded: with 24, a player is new up to 86399 seconds and no
    // longer at 86400.
    return GetTimeFromFirstLaunchToNow() < std::chrono::hours(config->user_ad_rule->new_user_ad_time);
}

bool OVSDKManager::IsNewUserUUID() const {
    // Without an adapter the answer is true, the opposite of IsNewUser's fallback.
    return _SDK == nullptr || _SDK->IsNewUserUUID();
}

}  // namespace OrventSDK
