/*
 * Answers the game's SDK requests on Android from three sources: AndroidConfig for configured
 * facts and switches, AndroidUtil for the shell, and OVSDKBase for what the adapter inherits. Init
 * must run before a login or advert is started, as it creates the receiver through which their
 * results return. Online data comes either from an answer the shell already has or from an
 * asynchronous login, and both ways end in ApplyOnlineData, which stores the data, runs the
 * success callback and raises the event.
 */
#include "sdk/platform/android/ov_android.h"

#include "framework/utility/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/net/answer_quote.h"
#include "sdk/config/platform_configs.h"
#include "sdk/platform/android/android_receiver.h"
#include "sdk/platform/android/android_save_to_album.h"
#include "sdk/platform/android/android_util.h"
#include "services/vocabulary/sdk_event.h"

namespace OrventSDK {
namespace {

using OrventFramework::Utility::Debug;

constexpr int AgeWithoutConfiguration = 16;

// Maps the configured code to an age: 1 gives 8, 5 gives 7 and 100 gives 0, while an unlisted code
// such as 3 gives 16, the same as no configuration.
int AgeFor(int isAgeApp) {
    switch (isAgeApp) {
        case 1:
            return 8;
        case 2:
            return 12;
        case 5:
            return 7;
        case 100:
            return 0;
        default:
            return AgeWithoutConfiguration;
    }
}

}  // namespace

void OVAndroid::Init() {
    OVSDKBase::Init();
    Engine::GameObject& receiver = GetWorld().CreateObject(AndroidReceiver::ObjectName);
    // The object outlives scene changes, so a login or advert result that arrives after one still
    // finds its receiver.
    receiver.DontDestroyOnLoad();
    receiver.AddComponent<AndroidReceiver>(*this);
}

std::string OVAndroid::GetUMID() {
    return AndroidConfig::Get().UMID;
}

int OVAndroid::GetGameVersion() {
    return AndroidConfig::Get().GameVersion;
}

std::string OVAndroid::GetPlatformString() {
    return AndroidUtil::Instance().GetPlatformString();
}

std::string OVAndroid::GetPlatform() {
    return AndroidConfig::Get().Platform;
}

std::string OVAndroid::GetUUID() {
    return AndroidUtil::Instance().GetUUID();
}

std::string OVAndroid::GetOpenId() {
    return AndroidUtil::Instance().GetOpenId();
}

// The local switch can only turn this off: when it is false the base is not asked, and when it is
// true the base still decides.
bool OVAndroid::IsPrivacy() {
    return AndroidConfig::Get().IsPrivacy && OVSDKBase::IsPrivacy();
}

bool OVAndroid::IsRealName() {
    return AndroidConfig::Get().IsRealName && OVSDKBase::IsRealName();
}

bool OVAndroid::IsArchive() {
    return AndroidConfig::Get().IsArchive;
}

void OVAndroid::ShowBanner(const Engine::Vector4& rect) {
    OVSDKBase::ShowBanner(rect);
    AndroidUtil::Instance().ShowBanner();
}

void OVAndroid::HideBanner() {
    OVSDKBase::HideBanner();
    AndroidUtil::Instance().HideBanner();
}

void OVAndroid::ShowInters(BoolCallback complate, const std::string& scene) {
    OVSDKBase::ShowInters(complate, scene);
    // A plain interstitial is the shell's result-screen advert.
    AndroidUtil::Instance().ShowIntersByFinish(0, complate, scene);
}

void OVAndroid::ShowIntersByPause(int level, BoolCallback complate, const std::string& scene) {
    OVSDKBase::ShowIntersByPause(level, complate, scene);
    AndroidUtil::Instance().ShowIntersByPause(level, complate, scene);
}

void OVAndroid::ShowIntersByFinish(int level, BoolCallback complate, const std::string& scene) {
    OVSDKBase::ShowIntersByFinish(level, complate, scene);
    AndroidUtil::Instance().ShowIntersByFinish(level, complate, scene);
}

void OVAndroid::ShowReward(const std::string& /*scene*/, Callback suc, Callback fail) {
    // Without an id no request was opened, and the shell is not asked. Both callbacks have been
    // moved away by then, so they must not be used below.
    const auto request = OpenRewardRequest(std::move(suc), std::move(fail));
    if (!request) {
        return;
    }
    // A shell that cannot be asked fails the request at once; its result comes with "ReceiverResult".
    AndroidUtil::Instance().ShowReward(
        [this, id = *request] { SettleReward(id, false, "AndroidUtil.ShowReward"); });
}

void OVAndroid::ShowCustomAd(int sizeX, int sizeY, int posX, int posY) {
    OVSDKBase::ShowCustomAd(sizeX, sizeY, posX, posY);
    AndroidUtil::Instance().ShowCustomAd(sizeX, sizeY, posX, posY);
}

void OVAndroid::HideCustomAd() {
    OVSDKBase::HideCustomAd();
    AndroidUtil::Instance().HideCustomAd();
}

void OVAndroid::GetOnLineDataSuc(Callback suc, TextCallback fail) {
    OVSDKBase::GetOnLineDataSuc(suc, fail);
    if (suc) {
        suc();
    }
}

int OVAndroid::GetAge() {
    const DataStruct::GameConfig* config = GetGameConfig();
    return config != nullptr ? AgeFor(config->isAgeApp) : AgeWithoutConfiguration;
}

void OVAndroid::GetOnLineData(Callback suc, TextCallback fail) {
    const std::string answer = AndroidUtil::Instance().GetLoginData();
    if (answer.empty()) {
        AwaitShellLogin(std::move(suc), std::move(fail));
        return;
    }
    Debug::LogSDK("OVAndroid.GetOnLineData.loginStr" + Net::QuoteAnswer(answer));
    const std::optional<DataStruct::LoginRepon> response = ParseRecord<DataStruct::LoginRepon>(answer);
    if (!response) {
        Debug::LogSDK("GetOnLineData the answer is not a JSON object");
        if (fail) {
            fail("the answer is not a JSON object");
        }
        return;
    }
    // A code of 200 without data fails as well. The caller gets the whole answer text as the
    // reason, not just its code.
    if (response->code != 200 || !response->data) {
        if (fail) {
            fail(answer);
        }
        return;
    }
    ApplyOnlineData(*response->data, std::move(suc), std::move(fail));
}

// A shell that logs in while the game starts has no answer at hand yet; one that cannot log in at
// all refuses the request, which is the no-data path.
void OVAndroid::AwaitShellLogin(Callback suc, TextCallback fail) {
    // The login answer can arrive after this adapter is gone, so both callbacks hold this token
    // and test it before they touch the adapter or the caller's callbacks.
    const auto life = Life();
    const bool asked = AndroidUtil::Instance().GetLoginData(
        [this, life, suc, fail](const DataStruct::LoginData& data) {
            if (!life.expired()) {
                ApplyOnlineData(data, suc, fail);
            }
        },
        [life, fail](const std::string& message) {
            Debug::LogSDK("OVAndroid.GetOnLineData.login " + message);
            if (!life.expired() && fail) {
                // The shell's own message goes to the log only; the caller gets the same text as
                // for a login that could not be started.
                fail("AndroidUtil.GetLoginData == null");
            }
        });
    if (!asked && fail) {
        fail("AndroidUtil.GetLoginData == null");
    }
}

void OVAndroid::ApplyOnlineData(DataStruct::LoginData data, Callback suc, TextCallback fail) {
    // Stored first, because the success callback may read the data through GetLoginData, and the
    // event below dereferences that pointer.
    SetLoginData(std::move(data));
    GetOnLineDataSuc(std::move(suc), std::move(fail));
    SDKEvent::GetOnlineDataSuc.Raise(*GetLoginData());
}

void OVAndroid::QuitGame() {
    Debug::LogSDK("OVAndroid.QuitGame");
    GetWorld().Quit();
}

void OVAndroid::VibrateShort() {
    Vibrate(false);
}

void OVAndroid::VibrateLong() {
    Vibrate(true);
}

void OVAndroid::Vibrate(bool longVibration) {
    if (!IsOpenVibrate()) {
        // The qualified names call the base versions directly. Unqualified calls would come back
        // through VibrateLong or VibrateShort to this method and never end.
        longVibration ? OVSDKBase::VibrateLong() : OVSDKBase::VibrateShort();
        return;
    }
    AndroidUtil::Instance().Vibrate(longVibration ? LongVibrationMilliseconds : ShortVibrationMilliseconds);
}

void OVAndroid::SaveImageToAlbum(const Engine::PixelImage& texture, Callback suc, TextCallback fail) {
    // The base gets copies, since the next call moves both callbacks away.
    OVSDKBase::SaveImageToAlbum(texture, suc, fail);
    AndroidSaveToAlbum::Instance().Save(texture, std::move(suc), std::move(fail));
}

}  // namespace OrventSDK
