/*
 * Bridges the game to the iOS shell through _native, logging each call. Configuration, identity,
 * header and rewarded adverts are passed on to it; the banner, rating and vibration calls only
 * log. Album callbacks are stored here for iOSReceiver to read.
 */
#include "sdk/platform/ios/ios_util.h"

#include "framework/utility/debug.h"
#include "services/vocabulary/json_fields.h"

namespace OrventFramework {
namespace {

using Utility::Debug;

}  // namespace

iOSUtil& iOSUtil::Instance() {
    return Engine::World::Current().Service<iOSUtil>();
}

iOSUtil::iOSUtil(Engine::World& /*world*/) {}

// Without _native the result is empty, which iOSReceiver::SDKInitComplete treats as a failed
// login.
std::string iOSUtil::GetOnLineData() {
    Debug::LogFM("iOSUtil.GetOnLineData");
    return _native ? _native->GetOnLineData() : std::string();
}

std::string iOSUtil::GetUUID() {
    Debug::LogFM("iOSUtil.GetUUID");
    return _native ? _native->GetUUID() : std::string();
}

std::string iOSUtil::GetHeader() {
    Debug::LogFM("iOSUtil.GetHeader");
    return _native ? _native->GetHeader() : std::string();
}

void iOSUtil::ShowBanner() {
    Debug::LogFM("iOSUtil.ShowBanner");
}

void iOSUtil::HideBanner() {
    Debug::LogFM("iOSUtil.HideBanner");
}

void iOSUtil::ShowInters(const BoolCallback& /*complate*/, const std::string& /*scene*/) {
    Debug::LogFM("iOSUtil.ShowInters");
}

// Reports false at once, so a pause flow waiting on the advert can continue.
void iOSUtil::ShowIntersByPause(int /*level*/, const BoolCallback& complate, const std::string& /*scene*/) {
    Debug::LogFM("iOSUtil.ShowIntersByPause");
    if (complate) {
        complate(false);
    }
}

void iOSUtil::ShowIntersByFinish(int /*level*/, const BoolCallback& /*complate*/,
                                 const std::string& /*scene*/) {
    Debug::LogFM("iOSUtil.ShowIntersByFinish");
}

void iOSUtil::ShowReward(const std::string& scene, const Callback& unavailable) {
    Debug::LogFM("iOSUtil.ShowReward");
    // The callback runs when there is no shell or the shell declines the advert. If it accepts,
    // the result comes later through iOSReceiver::CallRewardComplete.
    if (!(_native && _native->ShowReward(scene)) && unavailable) {
        unavailable();
    }
}

bool iOSUtil::IsLoadReward() {
    Debug::LogFM("iOSUtil.IsLoadReward");
    return false;
}

void iOSUtil::ShowRate() {
    Debug::LogFM("iOSUtil.showRate");
}

void iOSUtil::VibrateShort() {
    Debug::LogFM("iOSUtil.VibrateShort");
}

void iOSUtil::VibrateLong() {
    Debug::LogFM("iOSUtil.VibrateLong");
}

void iOSUtil::SaveImageToAlbum(const Engine::PixelImage& /*texture*/, Callback suc, TextCallback fail) {
    Debug::LogFM("iOSUtil.SaveImageToAlbum");
    // Kept as members because iOSReceiver::SaveImageToAlbumResult looks for them there.
    SaveImageToAlbumSuc = std::move(suc);
    SaveImageToAlbumFail = std::move(fail);
    // No save is started here, so the request is answered as failed straight away.
    if (SaveImageToAlbumFail) {
        SaveImageToAlbumFail("iOSUtil.SaveImageToAlbum.fail");
    }
}

void iOSUtil::JniLevel(const StringDictionary& param) {
    // The replace handler swaps invalid UTF-8 for a substitute character; the default one would
    // throw, and a log line could then break the caller.
    Debug::LogFM("iOSUtil.JniLevel " +
                 OrventSDK::Json(param).dump(-1, ' ', false, OrventSDK::Json::error_handler_t::replace));
}

}  // namespace OrventFramework
