#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/world.h"
#include "platform/hosts/android_bridge.h"
#include "services/vocabulary/data_struct.h"
#include "services/vocabulary/json_fields.h"

namespace OrventSDK {

// The game's calls into the Android app shell, through the two shell classes "com.util.JniUtil"
// and "com.util.JsUtil". Every call is guarded: whatever the Java side throws is logged and turned
// into a neutral answer (an empty text, false, a failed completion), so a shell fault never
// reaches the game.
class AndroidUtil final : public Engine::WorldService {
  public:
    static constexpr int ACTION_BANNER_SHOW = 2102;
    static constexpr int ACTION_BANNER_HIDE = 2103;
    static constexpr int ACTION_AD_REWARD = 2200;
    static constexpr int ACTION_LOGIN_SUC = 200;
    static constexpr int ACTION_LOGIN_FAIL = 500;
    // The phone's Back button, pressed while the game has the screen.
    static constexpr int ACTION_BACK = 2300;

    // The shell's request header; only `uuid` is used.
    struct HttpHead {
        OptionalText uuid;
        OptionalText channel;
        OptionalText umid;
        OptionalText device;
        OptionalText platform;
    };

    // A rectangle as the shell takes it.
    struct AdRect {
        float width = 0.0f;
        float height = 0.0f;
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
    };

    using BoolCallback = std::function<void(bool)>;

    static AndroidUtil& Instance();
    explicit AndroidUtil(Engine::World& world);

    std::function<void(const DataStruct::LoginData&)> LoginSuc;
    std::function<void(const std::string&)> LoginFail;

    std::string GetPlatformString();
    std::string GetLoginData();
    std::string GetOpenId();
    // The shell's header text, or nothing when the call failed.
    std::optional<std::string> GetHeader();
    std::string GetUUID();
    // Starts the shell's asynchronous login; the answer comes through the receiver.
    bool GetLoginData(std::function<void(const DataStruct::LoginData&)> suc,
                      std::function<void(const std::string&)> fail);
    std::string GetStringValue(const std::string& key);
    void CallAndroid(int code);
    void ShowBanner();
    void HideBanner();
    void ShowIntersByFinish(int level, const BoolCallback& complate, const std::string& scene);
    void ShowIntersByPause(int level, const BoolCallback& complate, const std::string& scene);
    // `onFail` is the adapter's failure callback, run when the shell cannot be asked.
    void ShowReward(const std::function<void()>& onFail);
    void ShowCustomAd(int sizeX, int sizeY, int posX, int posY);
    void HideCustomAd();
    void Vibrate(int milliseconds);

    // The shell's description of a custom advert: its window, size and position.
    std::string GetCustomJson(int sizeX, int sizeY, int posX, int posY) const;

  private:
    Engine::World* _world;
    Hosts::AndroidJavaClass _jniUtilClass;
    Hosts::AndroidJavaClass _JsUtilClass;
    std::optional<HttpHead> _httpHead;
};

OV_JSON_DECLARE(AndroidUtil::HttpHead)
OV_JSON_DECLARE(AndroidUtil::AdRect)

}  // namespace OrventSDK
