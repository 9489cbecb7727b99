/*
 * Connects the SDK's general calls to the iOS shell. Identity answers are read from OViOSConfig,
 * while the device identifier, rewarded adverts, vibration and photo saving are forwarded to
 * iOSUtil. Init has to run before the shell's messages can arrive, because it creates the object
 * that receives them. Requests whose answer comes later leave their callbacks behind first, either
 * in an open reward request or in LoginSuc and LoginFail.
 */
#include "sdk/platform/ios/ov_ios.h"

#include "framework/utility/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "sdk/config/platform_configs.h"
#include "sdk/platform/ios/ios_receiver.h"
#include "sdk/platform/ios/ios_util.h"

namespace OrventSDK {
namespace {

using OrventFramework::iOSUtil;

}  // namespace

// The receiver must outlive scene changes, since a shell message can arrive in any scene;
// DontDestroyOnLoad keeps its object alive when another scene loads.
void OViOS::Init() {
    OVSDKBase::Init();
    Engine::GameObject& receiver = GetWorld().CreateObject(OrventFramework::iOSReceiver::ObjectName);
    receiver.DontDestroyOnLoad();
    receiver.AddComponent<OrventFramework::iOSReceiver>(*this);
    OrventFramework::Utility::Debug::LogFM("OViOS.Init");
}

std::string OViOS::GetUMID() {
    return OViOSConfig::Get().UMID;
}

int OViOS::GetGameVersion() {
    return OViOSConfig::Get().GameVersion;
}

std::string OViOS::GetPlatformString() {
    return OViOSConfig::Get().PlatformString;
}

std::string OViOS::GetPlatform() {
    return OViOSConfig::Get().Platform;
}

int OViOS::GetRuntimePlatform() {
    return RuntimePlatform;
}

std::string OViOS::GetUUID() {
    return iOSUtil::Instance().GetUUID();
}

bool OViOS::IsUseOnlineData() {
    return OViOSConfig::Get().NeedOnlineData;
}

bool OViOS::IsArchive() {
    return OViOSConfig::Get().IsArchieve;
}

// Without an advert to show, the end-of-level flow goes on at once.
void OViOS::ShowIntersByFinish(int level, BoolCallback complate, const std::string& scene) {
    OVSDKBase::ShowIntersByFinish(level, complate, scene);
    // The callback may be empty, and calling an empty std::function throws.
    if (complate) {
        complate(false);
    }
}

void OViOS::ShowReward(const std::string& scene, Callback suc, Callback fail) {
    // Both callbacks are moved into the request, so from here an outcome is reported through
    // SettleReward with the request's id. An empty result means no request was opened, and the
    // shell is then not asked.
    const auto request = OpenRewardRequest(std::move(suc), std::move(fail));
    if (!request) {
        return;
    }
    // The shell's result comes with "CallRewardComplete"; without a shell there is none to wait for.
    iOSUtil::Instance().ShowReward(scene,
                                   [this, id = *request] { SettleReward(id, false, "iOSUtil.ShowReward"); });
}

bool OViOS::IsLoadReward() {
    return false;
}

void OViOS::GetOnLineDataSuc(Callback suc, TextCallback fail) {
    OVSDKBase::GetOnLineDataSuc(suc, fail);
    if (suc) {
        suc();
    }
}

// The answer comes with the shell's "SDKInitComplete".
void OViOS::GetOnLineData(Callback suc, TextCallback fail) {
    // One pair of callbacks is held, so a second call before the answer replaces the first pair.
    LoginSuc = std::move(suc);
    LoginFail = std::move(fail);
}

void OViOS::VibrateShort() {
    if (IsOpenVibrate()) {
        iOSUtil::Instance().VibrateShort();
    } else {
        OVSDKBase::VibrateShort();
    }
}

void OViOS::VibrateLong() {
    if (IsOpenVibrate()) {
        iOSUtil::Instance().VibrateLong();
    } else {
        OVSDKBase::VibrateLong();
    }
}

void OViOS::SaveImageToAlbum(const Engine::PixelImage& texture, Callback suc, TextCallback fail) {
    // The base call comes first because the next line moves the callbacks away and leaves nothing
    // dependable to pass on.
    OVSDKBase::SaveImageToAlbum(texture, suc, fail);
    iOSUtil::Instance().SaveImageToAlbum(texture, std::move(suc), std::move(fail));
}

}  // namespace OrventSDK
