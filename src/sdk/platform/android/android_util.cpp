/*
 * Turns the game's requests into static calls on two Java shell classes and catches JavaException
 * around them. Questions such as the open id are answered at once by the return value, while a
 * login or a rewarded advert only starts here and its outcome comes back later through
 * AndroidReceiver. For the login, the two sides share LoginSuc and LoginFail, which must be set
 * before the shell is asked. The parsed header is the one shell answer kept between calls.
 */
#include "sdk/platform/android/android_util.h"

#include "framework/utility/debug.h"
#include "sdk/config/platform_configs.h"

namespace OrventSDK {

// HttpHead is read from the shell's header text in GetUUID, and AdRect is written into the advert
// description in GetCustomJson.
OV_JSON_RECORD(AndroidUtil::HttpHead, uuid, channel, umid, device, platform)
OV_JSON_RECORD(AndroidUtil::AdRect, width, height, x, y, z)

namespace {

using Hosts::JavaException;
using OrventFramework::Utility::Debug;

// GetCustomJson uses these for the arguments that the caller leaves at 0.
constexpr float DefaultCustomWidth = 600.0f;
constexpr float DefaultCustomHeight = 800.0f;
constexpr int DefaultCustomInset = 100;

}  // namespace

AndroidUtil& AndroidUtil::Instance() {
    return Engine::World::Current().Service<AndroidUtil>();
}

AndroidUtil::AndroidUtil(Engine::World& world)
    : _world(&world), _jniUtilClass(world, "com.util.JniUtil"), _JsUtilClass(world, "com.util.JsUtil") {}

std::string AndroidUtil::GetPlatformString() {
    try {
        return _jniUtilClass.CallStatic<std::string>("getChannel");
    } catch (const JavaException& error) {
        Debug::LogFM(std::string("AndroidUtil.GetLoginData.method = getChannel error = ") + error.what());
        return "";
    }
}

// An empty text can mean a failed call as well as no answer yet; OVAndroid::GetOnLineData takes
// either as the sign to start the asynchronous login.
std::string AndroidUtil::GetLoginData() {
    try {
        return _jniUtilClass.CallStatic<std::string>("getLoginData");
    } catch (const JavaException& error) {
        Debug::LogFM(std::string("AndroidUtil.GetLoginData.method = getLoginData error = ") + error.what());
        return "";
    }
}

std::string AndroidUtil::GetOpenId() {
    try {
        return _JsUtilClass.CallStatic<std::string>("getValue2", {std::string("openid")});
    } catch (const JavaException& error) {
        Debug::LogSDK(std::string("AndroidUtil.GetStringValue2.error = ") + error.what());
        return "";
    }
}

std::optional<std::string> AndroidUtil::GetHeader() {
    try {
        std::string header = _JsUtilClass.CallStatic<std::string>("getHeader");
        Debug::LogSDK("AndroidUtil.GetHeader = " + header);
        return header;
    } catch (const JavaException& error) {
        Debug::LogSDK(error.what());
        return std::nullopt;
    }
}

// Asks the shell only until a header has been parsed. A parsed header without a uuid is kept too,
// so later calls then give an empty text without asking again.
std::string AndroidUtil::GetUUID() {
    if (!_httpHead) {
        const std::optional<std::string> header = GetHeader();
        // An empty or unreadable header is not kept, so the shell is asked again next time.
        _httpHead = header ? ParseRecord<HttpHead>(*header) : std::nullopt;
    }
    return _httpHead ? _httpHead->uuid.value_or("") : "";
}

bool AndroidUtil::GetLoginData(std::function<void(const DataStruct::LoginData&)> suc,
                               std::function<void(const std::string&)> fail) {
    // Stored before the call, since AndroidReceiver takes them from here when the login message
    // arrives. A second login replaces the first one's pair.
    LoginSuc = std::move(suc);
    LoginFail = std::move(fail);
    try {
        return _jniUtilClass.CallStatic<bool>("getStringValue", {std::string("loginData")});
    } catch (const JavaException& error) {
        Debug::LogSDK(std::string("AndroidUtil.GetBoolValue.error = ") + error.what());
        // Neither callback is run here, so on false the caller must report the failure itself.
        return false;
    }
}

std::string AndroidUtil::GetStringValue(const std::string& key) {
    try {
        return _JsUtilClass.CallStatic<std::string>("getStringValue", {key});
    } catch (const JavaException& error) {
        Debug::LogSDK(std::string("AndroidUtil.GetStringValue.error = ") + error.what());
        return "";
    }
}

void AndroidUtil::CallAndroid(int code) {
    Debug::LogSDK("AndroidUtil.CallAndroid.actionCode = " + std::to_string(code));
    try {
        _JsUtilClass.CallStatic("callAndroid", {code});
    } catch (const JavaException& error) {
        Debug::LogSDK("AndroidUtil.CallAndroid.actionCode = " + std::to_string(code) +
                      " error = " + error.what());
    }
}

void AndroidUtil::ShowBanner() {
    CallAndroid(ACTION_BANNER_SHOW);
}

void AndroidUtil::HideBanner() {
    CallAndroid(ACTION_BANNER_HIDE);
}

void AndroidUtil::ShowIntersByFinish(int /*level*/, const BoolCallback& complate,
                                     const std::string& /*scene*/) {
    bool reached = false;
    try {
        _JsUtilClass.CallStatic("showResultAd", {true, AndroidConfig::Get().IntersTop});
        reached = true;
    } catch (const JavaException& error) {
        Debug::LogSDK(std::string("ShowIntersByFinish.error") + error.what());
    }
    // True means that the Java call returned without an exception, not that an advert was seen.
    // The callback runs before this method returns.
    if (complate) {
        complate(reached);
    }
}

void AndroidUtil::ShowIntersByPause(int /*level*/, const BoolCallback& complate,
                                    const std::string& /*scene*/) {
    bool reached = false;
    try {
        _JsUtilClass.CallStatic("showPauseAd", {true, AndroidConfig::Get().IntersTop});
        reached = true;
    } catch (const JavaException& error) {
        Debug::LogSDK(error.what());
    }
    if (complate) {
        complate(reached);
    }
}

// Only a failed call is settled here. The result of the advert comes later as a message with the
// same ACTION_AD_REWARD code, which AndroidReceiver hands to the adapter.
void AndroidUtil::ShowReward(const std::function<void()>& onFail) {
    try {
        _JsUtilClass.CallStatic("callPay", {ACTION_AD_REWARD});
    } catch (const JavaException& error) {
        Debug::LogSDK(std::string("AndroidUtil.ShowReward.error = ") + error.what());
        if (onFail) {
            onFail();
        }
    }
}

void AndroidUtil::ShowCustomAd(int sizeX, int sizeY, int posX, int posY) {
    try {
        _JsUtilClass.CallStatic("showSpotsAd", {GetCustomJson(sizeX, sizeY, posX, posY)});
    } catch (const JavaException& error) {
        Debug::LogSDK(std::string("ShowCustomAd error = ") + error.what());
    }
}

void AndroidUtil::HideCustomAd() {
    try {
        _JsUtilClass.CallStatic("closeSpotsAd");
    } catch (const JavaException& error) {
        Debug::LogSDK(std::string("HideCustomAd.error = ") + error.what());
    }
}

void AndroidUtil::Vibrate(int milliseconds) {
    try {
        _JsUtilClass.CallStatic("Vibrate", {milliseconds});
    } catch (const JavaException& error) {
        Debug::LogSDK(std::string("AndroidUtil.Vibrate.error = ") + error.what());
    }
}

// Since 0 selects a default, a caller cannot ask for a position of exactly 0. With a 1920 by 1080
// screen and four zeros, the size becomes 600 by 800 and the position x = 100 - 960 = -860 and y =
// 540 - 100 = 440.
std::string AndroidUtil::GetCustomJson(int sizeX, int sizeY, int posX, int posY) const {
    const Engine::ScreenInfo& screen = _world->Screen();
    // AdRect lists width and height first, so the two sizes fill those places and leave x, y and z
    // at 0, while the position below does the reverse.
    const AdRect window{static_cast<float>(screen.width), static_cast<float>(screen.height), 0.0f, 0.0f,
                        0.0f};
    const AdRect size{sizeX == 0 ? DefaultCustomWidth : static_cast<float>(sizeX),
                      sizeY == 0 ? DefaultCustomHeight : static_cast<float>(sizeY), 0.0f, 0.0f, 0.0f};
    // Integer halving, as the shell computes its own centre.
    const AdRect position{
        0.0f, 0.0f,
        posX == 0 ? static_cast<float>(DefaultCustomInset - screen.width / 2) : static_cast<float>(posX),
        posY == 0 ? static_cast<float>(screen.height / 2 - DefaultCustomInset) : static_cast<float>(posY),
        0.0f};
    Json json = Json::object();
    json["adtype"] = 0;
    json["pageType"] = "OTHER";
    json["winSize"] = window;
    json["nowSize"] = size;
    json["nowPos"] = position;
    return json.dump();
}

}  // namespace OrventSDK
