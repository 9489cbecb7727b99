/*
 * Supplies the default answers and shared bookkeeping that platform adapters build on. Init reads
 * the vibration switch and the install's id, which GetHttpHeader later sends with the other
 * identity values on the GetOnLineData request, so Init has to run first. An accepted answer lands
 * in _loginData; from there GetGameConfig feeds the advert switches, age, pacing and tracking
 * methods, which each settle on a fixed answer while there is no configuration. Interstitial calls
 * only park their callback here, while rewarded ones go through RewardSettlement.
 */
#include "sdk/platform/base/ov_sdk_base.h"

#include <charconv>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "framework/utility/date_time.h"
#include "framework/utility/debug.h"
#include "framework/utility/ecryption.h"
#include "framework/utility/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preferences_store.h"
#include "platform/engine/world.h"
#include "sdk/config/platform_configs.h"
#include "sdk/platform/editor_minigame/ov_file_base.h"
#include "services/storage_archive/storager_manager.h"
#include "services/vocabulary/sdk_event.h"

namespace OrventSDK {
namespace {

using OrventFramework::Utility::Debug;

constexpr const char* kUidCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kUidLength = 32;

// The device's unique identifier: a digest of the machine's id, so the raw id never leaves it.
std::string DeviceUniqueIdentifier() {
    // The static is filled on the first call and reused for the rest of the process. A file that
    // can't be opened leaves the stream empty, so the result is an empty string rather than the
    // digest of nothing.
    static const std::string identifier = [] {
        std::ifstream in("/etc/machine-id");
        std::ostringstream id;
        id << in.rdbuf();
        return id.str().empty() ? std::string()
                                : OrventFramework::Utility::Ecryption::MD5HashString(id.str());
    }();
    return identifier;
}

// Accepts the text only when the whole of it is one decimal int: "25" gives 25, while "25%", "
// 25", "+25", an empty text and a number too large for int all give nullopt.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A rate of 0 is handled apart because a remainder by zero is undefined; it then matches only a
// counter of 0, which means the first request and no later one.
bool IsMultiple(int counter, int rate) {
    return rate == 0 ? counter == 0 : counter % rate == 0;
}

}  // namespace

OVSDKBase::OVSDKBase()
    : UnixSecondsClock([] { return OrventFramework::Utility::DateTime::GetTimeStampSecond(); }) {}

void OVSDKBase::Awake() {
    // Keeps the object across world loads, and with it the login data, the pacing counters and a
    // rewarded request still waiting for its answer.
    GetGameObject().DontDestroyOnLoad();
}

void OVSDKBase::Init() {
    // The stored switch is inverted: 0 means on. The default of 0 therefore leaves vibration on
    // for an install that has never saved the setting.
    _isOpenVibrate = GetWorld().Preferences().GetInt(StoragerManager::switchVibrateKey, 0) == 0;
    CreateUID();
}

void OVSDKBase::CreateUID() {
    auto& preferences = GetWorld().Preferences();
    _uuid = preferences.GetString(UuidKey);
    if (!_uuid.empty()) {
        _isNewUser = false;
        return;
    }
    _isNewUser = true;
    // The world's random source is seeded for reproducible deals, so every fresh install would draw
    // the same id and players would merge on the publisher's server; the id comes from the system.
    std::random_device systemRandom;
    // Both bounds are inclusive, so 0 to 61 covers the 62 entries of kUidCharacters. A change to
    // that alphabet needs the upper bound changed with it.
    std::uniform_int_distribution<int> character(0, 61);
    for (int i = 0; i < kUidLength; ++i) {
        _uuid += kUidCharacters[character(systemRandom)];
    }
    // Saved at once so that the next start finds the same id and takes the early return above as a
    // returning user.
    preferences.SetString(UuidKey, _uuid);
}

std::string OVSDKBase::GetUMID() {
    return OVEditorConfig::Get().UMID;
}
int OVSDKBase::GetGameVersion() {
    return OVEditorConfig::Get().GameVersion;
}
std::string OVSDKBase::GetPlatformString() {
    return OVEditorConfig::Get().PlatformString;
}
std::string OVSDKBase::GetPlatform() {
    return OVEditorConfig::Get().Platform;
}
int OVSDKBase::GetRuntimePlatform() {
    return 11;
}
std::string OVSDKBase::GetUUID() {
    return _uuid;
}
std::string OVSDKBase::GetOpenId() {
    return DeviceUniqueIdentifier();
}
bool OVSDKBase::IsUseOnlineData() {
    return OVEditorConfig::Get().NeedOnlineData;
}

// A stored 1 settles the question whatever the server says. Otherwise the configuration decides,
// and until it has arrived the answer is false.
bool OVSDKBase::IsPrivacy() {
    if (StoragerManager::Instance().GetInt(StoragerManager::ov_isPrivacy) == 1) {
        return false;
    }
    const auto* config = GetGameConfig();
    return config != nullptr && config->isprotocol != 1;
}

bool OVSDKBase::IsRealName() {
    if (StoragerManager::Instance().GetInt(StoragerManager::ov_isVerified) == 1) {
        return false;
    }
    const auto* config = GetGameConfig();
    return config != nullptr && config->isVerified;
}

bool OVSDKBase::IsArchive() {
    return false;
}
bool OVSDKBase::IsEnterGameNoData() {
    return OVEditorConfig::Get().IsEnterGameNoData;
}
void OVSDKBase::ShowBanner(const Engine::Vector4& /*rect*/) {
    Debug::LogSDK("ShowBanner");
}
void OVSDKBase::HideBanner() {
    Debug::LogSDK("HideBanner");
}

void OVSDKBase::ShowInters(BoolCallback complate, const std::string& scene) {
    // One slot serves all four interstitial forms, so a later request replaces the callback an
    // earlier one left there.
    InterstitialCallback = std::move(complate);
    Debug::LogSDK("ShowInters.scene" + scene);
}

void OVSDKBase::ShowIntersByPause(int /*level*/, BoolCallback complate, const std::string& scene) {
    InterstitialCallback = std::move(complate);
    Debug::LogSDK("ShowIntersByPause.scene" + scene);
}

void OVSDKBase::ShowIntersByFinish(int /*level*/, BoolCallback complate, const std::string& scene) {
    InterstitialCallback = std::move(complate);
    Debug::LogSDK("ShowIntersByFinish.scene" + scene);
}

void OVSDKBase::ShowInsterByOther(int /*level*/, BoolCallback complate, const std::string& scene) {
    InterstitialCallback = std::move(complate);
    Debug::LogSDK("ShowInsterByOther.scene" + scene);
}

bool OVSDKBase::CheckCanShowSpot(const std::string& type, int level) {
    // PacingDecision takes no level argument; it reads this member, so the assignment has to come
    // before the call.
    _curLevel = level;
    Debug::LogSDK("spot level:" + std::to_string(level));
    try {
        return PacingDecision(type);
    } catch (const std::exception&) {
        Debug::LogSDK("插屏check：err");
        // Pacing fails open: with no configuration, no ad_interval or no matching rates element
        // the advert is allowed, not blocked.
        return true;
    }
}

// Chooses between two ways of pacing. An interval of 12 or more spaces adverts by time, with one
// clock shared by every type; a smaller one counts pause and finish requests separately and
// applies each type's own rate and level floor.
bool OVSDKBase::PacingDecision(const std::string& type) {
    const auto* config = GetGameConfig();
    if (config == nullptr || !config->ad_interval) {
        throw std::runtime_error("no pacing record");
    }
    const auto& pacing = *config->ad_interval;
    const std::int64_t now = UnixSecondsClock();
    if (pacing.interval >= 12) {
        // _lastSpotTime starts at 0, so the first request passes under a real Unix clock. With an
        // interval of 30, one allowed at second 1000 blocks requests up to 1029, and 1030 passes.
        // Refused requests leave the time untouched, so asking often doesn't push the next advert
        // back.
        if (now - _lastSpotTime >= pacing.interval) {
            _lastSpotTime = now;
            return true;
        }
        Debug::LogSDK("插屏限制：没到最小间隔时间" + std::to_string(pacing.interval));
        return false;
    }
    const bool isPause = type == "pause";
    // Under counting, types other than pause and finish have no rule, so they pass without
    // touching a counter.
    if (!isPause && type != "finish") {
        return true;
    }
    int& counter = isPause ? _pauseSpotCount : _finishSpotCount;
    // The counters start at -1, so the first request counts as 0 and matches any rate. With a rate
    // of 3 the counts 0, 3 and 6 pass, which are the first, fourth and seventh requests.
    counter += 1;
    // The order of the rates list is fixed: element 0 is the pause rule and element 1 the finish
    // rule.
    const std::size_t ruleIndex = isPause ? 0 : 1;
    if (!pacing.rates || pacing.rates->size() <= ruleIndex) {
        throw std::runtime_error("no rates element");
    }
    const auto& rule = (*pacing.rates)[ruleIndex];
    if (!IsMultiple(counter, rule.rate)) {
        Debug::LogSDK((isPause ? "插屏限制：没到暂停间隔次数" : "插屏限制：没到结束间隔次数") +
                      std::to_string(rule.rate));
        return false;
    }
    // A level of -1 skips the level floor. The request has already been counted by now, so one
    // refused for its level still uses up its turn: at rate 2, a refusal on count 0 means the next
    // chance is count 2.
    return _curLevel == -1 || _curLevel >= rule.index;
}

// Walks round the comma-separated spots list, one element per call, and turns the element into a
// code. With channel "wx", the list "wxv,wxicon,x" gives 1, 2, 0 and then 1 again.
int OVSDKBase::GetIntersType() {
    // The position moves on even when there is no list yet, so calls made before the configuration
    // arrives shift where the rotation begins.
    const int position = _spotCount++;
    const auto* config = GetGameConfig();
    if (config == nullptr || config->spots.value_or("").empty()) {
        return 0;
    }
    std::vector<std::string> elements;
    std::stringstream spots(*config->spots);
    for (std::string element; std::getline(spots, element, ',');) {
        elements.push_back(element);
    }
    // std::getline yields nothing after a final comma. Without this step "wxv," would have one
    // element and always give 1; with it the calls alternate between 1 and 0.
    if (config->spots->back() == ',') {
        elements.emplace_back();  // a trailing separator ends with an empty element
    }
    const std::string& element = elements[static_cast<std::size_t>(position) % elements.size()];
    const std::string channel = GetIntersTypeChannel();
    // This test comes first, so an element that holds both markers counts as 1.
    if (element.find(channel + "v") != std::string::npos) {
        return 1;
    }
    if (element.find(channel + "icon") != std::string::npos) {
        return 2;
    }
    return 0;
}

bool OVSDKBase::IsLoadInters() {
    return true;
}

void OVSDKBase::ShowReward(const std::string& /*scene*/, Callback suc, Callback fail) {
    OpenRewardRequest(std::move(suc), std::move(fail));
}

std::optional<RewardSettlement::RequestId> OVSDKBase::OpenRewardRequest(Callback suc, Callback fail) {
    // Passing Life() ties the time-out to this component, as the scheduled call runs code on its
    // _reward member.
    return _reward.Open(std::move(suc), std::move(fail), GetWorld().GetScheduler(), Life());
}

// An adapter that only overrides the three-argument form serves both.
void OVSDKBase::ShowReward(const std::string& scene, Callback suc, Callback fail, bool /*isInters*/) {
    ShowReward(scene, std::move(suc), std::move(fail));
}

void OVSDKBase::ReloadReward() {
    Debug::LogSDK("ReloadReward");
}
bool OVSDKBase::IsLoadReward() {
    return true;
}
void OVSDKBase::ShowCustomAd(int, int, int, int) {
    Debug::LogSDK("ShowCustomAd");
}
void OVSDKBase::HideCustomAd() {
    Debug::LogSDK("HideCustomAd");
}

bool OVSDKBase::IsOpenBanner() {
    const auto* config = GetGameConfig();
    // Without a configuration this switch and the two below count as open, the opposite of
    // IsPrivacy and IsRealName.
    return config == nullptr || config->ad_offer == 1;
}

bool OVSDKBase::IsOpneInters() {
    const auto* config = GetGameConfig();
    return config == nullptr || config->ad_icon == 1;
}

bool OVSDKBase::IsOpneOtherInters() {
    const auto* config = GetGameConfig();
    return config == nullptr || config->otherspot == 1;
}

void OVSDKBase::GetOnLineDataSuc(Callback, TextCallback) {
    Debug::LogSDK("SDK.GetOnLineDataSuc");
}
void OVSDKBase::GetOnLineDataComplete(bool) {
    Debug::LogSDK("SDK.GetOnLineDataComplete");
}
void OVSDKBase::StartRecord(Callback, TextCallback) {
    Debug::LogSDK("SDK.StartRecord");
}
void OVSDKBase::StopRecord(TextCallback, TextCallback) {
    Debug::LogSDK("SDK.StopRecord");
}
void OVSDKBase::ShareRecord(Callback, TextCallback, Callback) {
    Debug::LogSDK("SDK.ShareRecord");
}
void OVSDKBase::OpenCustomerServicePage(BoolCallback) {
    Debug::LogSDK("SDK.OpenCustomerServicePage");
}

// AgeAppropriate is an index into _ages, not an age: 0, 1 and 2 give 0, 8 and 12. Any other value,
// or no configuration, gives the last entry, 16.
int OVSDKBase::GetAge() {
    const auto* config = GetGameConfig();
    if (config != nullptr && config->AgeAppropriate >= 0 && config->AgeAppropriate <= 2) {
        return _ages[static_cast<std::size_t>(config->AgeAppropriate)];
    }
    return _ages.back();
}

void OVSDKBase::QuitGame() {}

void OVSDKBase::GetOnLineData(Callback suc, TextCallback fail) {
    const std::string path =
        "mini/login/login?dataVersion=0&gameVersion=" + std::to_string(GetGameVersion()) +
        "&newArchiveVersion=1";
    // The adapter may be gone when the answer arrives; then nobody is left to tell.
    const auto life = Life();
    OrventFramework::HttpManager::Instance().Get1(
        path,
        [this, life, suc, fail](const std::string& answer) {
            if (!life.expired()) {
                OnOnlineDataAnswer(answer, suc, fail);
            }
        },
        [this, life, fail](const std::string& failure) {
            if (life.expired()) {
                return;
            }
            if (fail) {
                fail(failure);
            }
            GetOnLineDataComplete(false);
        },
        GetHttpHeader());
}

// The text handed to fail depends on the cause: the exception's message when parsing throws, the
// raw answer when the code isn't 200 or the data is absent.
void OVSDKBase::OnOnlineDataAnswer(const std::string& answer, const Callback& suc, const TextCallback& fail) {
    std::optional<DataStruct::LoginRepon> response;
    try {
        response = ParseRecord<DataStruct::LoginRepon>(answer);
    } catch (const std::exception& e) {
        Debug::LogSDK(std::string("GetOnLineData") + e.what());
        if (fail) {
            fail(e.what());
        }
        GetOnLineDataComplete(false);
        return;
    }
    // An accepted answer without its configuration is a failure too: there is nothing to apply.
    if (!response || response->code != 200 || !response->data) {
        if (fail) {
            fail(answer);
        }
        GetOnLineDataComplete(false);
        return;
    }
    // Stored before any notification below, so that overrides and listeners already see the new
    // configuration through GetGameConfig.
    _loginData = std::move(response->data);
    auto& preferences = GetWorld().Preferences();
    // The first tag received is kept: later logins don't replace it, and GetHttpHeader sends the
    // stored one.
    if (preferences.GetString(UserTagKey).empty() && _loginData->userTag) {
        preferences.SetString(UserTagKey, *_loginData->userTag);
    }
    GetOnLineDataSuc(suc, fail);
    GetOnLineDataComplete(true);
    SDKEvent::GetOnlineDataSuc.Raise(*_loginData);
}

std::string OVSDKBase::GetTopOnId() {
    return OViOSConfig::Get().TopOnId;
}
std::string OVSDKBase::GetTopOnKey() {
    return OViOSConfig::Get().TopOnKey;
}
std::string OVSDKBase::GetTopOnBannerId() {
    return OViOSConfig::Get().TopOnBannerId;
}
std::string OVSDKBase::GetTopOnInterId() {
    return OViOSConfig::Get().TopOnIntersId;
}
std::string OVSDKBase::GetTopOnRewardId() {
    return OViOSConfig::Get().TopOnRewardId;
}

bool OVSDKBase::LevelTrack() {
    const auto* config = GetGameConfig();
    return config != nullptr && config->trackNum.value_or("") == "100";
}

void OVSDKBase::VibrateShort() {
    if (!_isOpenVibrate) {
        Debug::LogSDK("isOpenVibrate = False");
    }
}

void OVSDKBase::VibrateLong() {
    if (!_isOpenVibrate) {
        Debug::LogSDK("isOpenVibrate = False");
    }
}

void OVSDKBase::Share(const std::string& location, BoolCallback) {
    Debug::LogSDK("OVSDKBase.Share.location: " + location);
}
void OVSDKBase::Invite(BoolCallback) {
    Debug::LogSDK("OVSDKBase.Invite ");
}
void OVSDKBase::QueryInviteData(InviteCallback) {
    Debug::LogSDK("OVSDKBase.QueryInviteData");
}
void OVSDKBase::GetUserInfo(UserInfoCallback, ErrorCallback) {
    Debug::LogSDK("SDK.GetUserInfo");
}
std::unique_ptr<OVFileBase> OVSDKBase::GetFile() {
    return std::make_unique<OVFileBase>();
}

void OVSDKBase::SaveImageToAlbum(const Engine::PixelImage&, Callback, TextCallback) {
    Debug::LogSDK("SDK.SaveImageToAlbum");
}
std::string OVSDKBase::GetIntersTypeChannel() {
    return "wx";
}
int OVSDKBase::GetModelLevel() {
    return 0;
}

const DataStruct::GameConfig* OVSDKBase::GetGameConfig() const {
    return GameConfigOf(GetLoginData());
}

const DataStruct::ClassAscribeto* OVSDKBase::GetAscribeto() const {
    return AscribetoOf(GetLoginData());
}

void OVSDKBase::SetIsOpenVibrate(bool open) {
    _isOpenVibrate = open;
    GetWorld().Preferences().SetInt(StoragerManager::switchVibrateKey, open ? 0 : 1);
}

// Draws once per install and stores the result, so a player stays in or out of tracking across
// starts. The stored key blocks later draws, including when a missing or unparsable trackNum
// stored 0, so the configuration should be in place before the call.
void OVSDKBase::SetCanLevelTrack() {
    auto& preferences = GetWorld().Preferences();
    if (preferences.HasKey(CanLevelTrackKey)) {
        return;
    }
    const auto* config = GetGameConfig();
    const auto chance = config != nullptr ? ParseInt(config->trackNum.value_or("")) : std::nullopt;
    preferences.SetInt(CanLevelTrackKey,
                       chance && OrventFramework::Utility::Random::PassedProbability(*chance) ? 1 : 0);
}

// The identity values come from virtual getters, so an adapter's overrides reach the server
// without replacing this method.
OrventFramework::HttpHeaders OVSDKBase::GetHttpHeader() {
    OrventFramework::HttpHeaders headers;
    headers["Content-Type"] = "application/json";
    headers["channel"] = GetPlatformString();
    headers["platform"] = GetPlatform();
    headers["umid"] = GetUMID();
    headers["uuid"] = GetUUID();
    headers["device"] = "";
    headers["openid"] = GetOpenId();
    headers["userTag"] = GetWorld().Preferences().GetString(UserTagKey);
    return headers;
}

}  // namespace OrventSDK
