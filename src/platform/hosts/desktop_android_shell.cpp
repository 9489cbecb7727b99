#include "platform/hosts/desktop_android_shell.h"

#include <fstream>
#include <random>

#include "platform/engine/application_events.h"
#include "platform/engine/log.h"
#include "platform/engine/message_bus.h"
#include "platform/engine/preferences_store.h"
#include "platform/engine/world.h"
#include "platform/hosts/advert_card.h"
#include "platform/net/http_transport.h"
#include "platform/net/network_service.h"

namespace Hosts {
namespace {

constexpr std::string_view JniUtil = "com.util.JniUtil";
constexpr std::string_view JsUtil = "com.util.JsUtil";
// The engine's own Android classes the SDK reaches too: runtime permissions and the media scanner.
constexpr std::string_view Permission = "engine.android.Permission";
constexpr std::string_view MediaScanner = "android.media.MediaScannerConnection";
constexpr const char* ReceiverObject = "androidReceiverObj";
constexpr const char* InstallIdKey = "desktop_shell_uuid";
constexpr const char* SessionsKey = "desktop_shell_sessions";
constexpr int BannerShow = 2102;
constexpr int BannerHide = 2103;
constexpr int RewardAction = 2200;
constexpr int LoginSucceeded = 200;

// Whether `entry` of the settings may be read as `kind`; a mistyped one is dropped with a log line,
// so every later read of the settings finds its type or nothing.
bool KeepsItsType(const std::filesystem::path& file, const std::string& entry, const nlohmann::json& value,
                  bool wantsObject) {
    if (wantsObject ? value.is_object() : value.is_string()) {
        return true;
    }
    Engine::Log::Error("DesktopAndroidShell: " + file.string() + ": \"" + entry + "\" is not " +
                       (wantsObject ? "an object" : "a text") + "; the shell answers without it");
    return false;
}

// The texts "openid" and "channel", the object "values" of texts, and the objects "interstitials"
// (pacing) and "texts" (the cards' words), which their own readers check entry by entry.
nlohmann::json ReadSettings(const std::filesystem::path& file) {
    std::ifstream in(file);
    const nlohmann::json read = nlohmann::json::parse(in, nullptr, false);
    nlohmann::json settings = nlohmann::json::object();
    if (!read.is_object()) {
        Engine::Log::Error("DesktopAndroidShell: " + file.string() +
                           " is missing or not a JSON object; the shell answers with empty texts");
        return settings;
    }
    for (const char* entry : {"openid", "channel"}) {
        if (read.contains(entry) && KeepsItsType(file, entry, read[entry], false)) {
            settings[entry] = read[entry];
        }
    }
    for (const char* entry : {"interstitials", "texts"}) {
        if (read.contains(entry) && KeepsItsType(file, entry, read[entry], true)) {
            settings[entry] = read[entry];
        }
    }
    if (read.contains("values") && KeepsItsType(file, "values", read["values"], true)) {
        settings["values"] = nlohmann::json::object();
        for (const auto& [key, value] : read["values"].items()) {
            if (KeepsItsType(file, "values." + key, value, false)) {
                settings["values"][key] = value;
            }
        }
    }
    return settings;
}

[[noreturn]] void Unknown(std::string_view className, std::string_view method) {
    throw JavaException("java.lang.NoSuchMethodError: " + std::string(className) + "." + std::string(method));
}

template <class T>
const T& Argument(const JavaArguments& arguments, std::size_t index, std::string_view method) {
    if (index >= arguments.size() || !std::holds_alternative<T>(arguments[index])) {
        throw JavaException("java.lang.IllegalArgumentException: " + std::string(method));
    }
    return std::get<T>(arguments[index]);
}

}  // namespace

DesktopAndroidShell::DesktopAndroidShell(Engine::World& world, DesktopShellOptions options)
    : _world(&world),
      _settings(ReadSettings(options.settingsFile)),
      _instantAdverts(options.instantAdverts),
      _texts(ShellTexts::FromSettings(_settings, options.language)),
      _pacing(InterstitialRules::FromSettings(_settings), CountSession()),
      _sessionStart(world.Time().unscaledTime),
      _player(std::move(options.player)) {
    if (!options.loginUrl.empty()) {
        FetchLoginAnswer(options.loginUrl);
    }
    // A login still running once the game quits is of no use: left in flight, it would hold up the
    // quit's wait for the cloud uploads until it timed out.
    _quitting = world.Events().OnQuit([this] { _loginFetch.reset(); });
}

DesktopAndroidShell::~DesktopAndroidShell() = default;

// The login runs on the world's transport while the loading screen animates, so a slow or silent
// service delays nothing on screen; a game that asks for the result before it is in gets it as a
// message when the exchange ends, and an unreachable service leaves the answer empty, which is the
// game's no-data path.
void DesktopAndroidShell::FetchLoginAnswer(const std::string& url) {
    Net::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = LoginTimeoutSeconds;
    request.maxBodyBytes = LoginAnswerMaxBytes;
    request.headers = {{"uuid", InstallId()}, {"openid", OpenId()}};
    const Net::RequestId id = Net::NetworkService::Of(*_world).Transport().Send(
        std::move(request), [this](const Net::HttpResponse& response) {
            if (!response.Succeeded()) {
                Engine::Log::Warning(
                    "DesktopAndroidShell: no login answer (" +
                    (response.error.empty() ? "status " + std::to_string(response.status) : response.error) +
                    "); the game starts without its online configuration");
            }
            OnLoginAnswer(response.Succeeded() ? response.body : std::string());
        });
    _loginFetch = std::make_unique<Net::PendingRequest>(*_world, id);
}

void DesktopAndroidShell::OnLoginAnswer(std::string answer) {
    _loginAnswer = std::move(answer);
    _loginFetch.reset();
    if (_loginAsked) {
        _loginAsked = false;
        SendLoginResult();
    }
}

void DesktopAndroidShell::SendLoginResult() const {
    const nlohmann::json answer = nlohmann::json::parse(_loginAnswer, nullptr, false);
    const bool hasData = answer.is_object() && answer.contains("data") && answer["data"].is_object();
    SendResult(hasData ? nlohmann::json{{"code", LoginSucceeded}, {"logindata", answer["data"]}}
                       : nlohmann::json{{"code", 500}});
}

JavaValue DesktopAndroidShell::CallStatic(std::string_view className, std::string_view method,
                                          const JavaArguments& arguments) {
    if (className == JniUtil) {
        return CallJniUtil(method, arguments);
    }
    if (className == JsUtil) {
        return CallJsUtil(method, arguments);
    }
    if (className == Permission) {
        // A desktop grants what the game asks for; the request itself needs no answer.
        return method == "HasUserAuthorizedPermission" ? JavaValue(true) : JavaValue();
    }
    if (className == MediaScanner && method == "scanFile") {
        Engine::Log::Info("DesktopAndroidShell: media scan of " +
                          Argument<std::string>(arguments, 1, method));
        return {};
    }
    throw JavaException("java.lang.ClassNotFoundException: " + std::string(className));
}

JavaValue DesktopAndroidShell::CallJniUtil(std::string_view method, const JavaArguments& arguments) {
    if (method == "getChannel") {
        return _settings.value("channel", std::string());
    }
    if (method == "getLoginData") {
        return _loginAnswer;
    }
    if (method == "getStringValue") {
        // "loginData" starts the shell's asynchronous login; the answer comes as a message.
        if (Argument<std::string>(arguments, 0, method) != "loginData") {
            return false;
        }
        if (_loginFetch) {
            _loginAsked = true;
        } else {
            SendLoginResult();
        }
        return true;
    }
    Unknown(JniUtil, method);
}

JavaValue DesktopAndroidShell::CallJsUtil(std::string_view method, const JavaArguments& arguments) {
    if (method == "getValue2") {
        return Argument<std::string>(arguments, 0, method) == "openid" ? OpenId() : std::string();
    }
    if (method == "getHeader") {
        return Header();
    }
    if (method == "getStringValue") {
        return _settings.value("values", nlohmann::json::object())
            .value(Argument<std::string>(arguments, 0, method), std::string());
    }
    if (method == "callAndroid") {
        CallAndroid(Argument<int>(arguments, 0, method));
        return {};
    }
    if (method == "showResultAd" || method == "showPauseAd") {
        const double now = _world->Time().unscaledTime - _sessionStart;
        if (method == "showResultAd" ? _pacing.AllowAfterLevel(now) : _pacing.AllowElsewhere(now)) {
            ShowAdvert(AdvertCard::Kind::Interstitial);
        } else {
            Engine::Log::Info("DesktopAndroidShell: interstitial held back by the shell's pacing");
        }
        return {};
    }
    if (method == "callPay") {
        if (Argument<int>(arguments, 0, method) == RewardAction) {
            ShowRewarded();
        }
        return {};
    }
    if (method == "showSpotsAd") {
        Engine::Log::Info("DesktopAndroidShell: native advert " +
                          Argument<std::string>(arguments, 0, method));
        ShowAdvert(AdvertCard::Kind::Custom);
        return {};
    }
    if (method == "closeSpotsAd") {
        return {};
    }
    if (method == "Vibrate") {
        Engine::Log::Info("DesktopAndroidShell: vibrate " +
                          std::to_string(Argument<int>(arguments, 0, method)) + " ms");
        return {};
    }
    Unknown(JsUtil, method);
}

void DesktopAndroidShell::CallAndroid(int actionCode) {
    if (actionCode == BannerShow) {
        BannerStrip::Show(*_world, _texts);
    } else if (actionCode == BannerHide) {
        BannerStrip::Hide(*_world);
    }
}

void DesktopAndroidShell::ShowAdvert(AdvertCard::Kind kind) {
    if (_instantAdverts) {
        Engine::Log::Info("DesktopAndroidShell: advert shown without a card");
        return;
    }
    AdvertCard::Show(*_world, kind, _texts, nullptr);
}

void DesktopAndroidShell::ShowRewarded() {
    if (_instantAdverts) {
        SendResult({{"code", RewardAction}, {"flag", 1}});
        return;
    }
    AdvertCard::Show(*_world, AdvertCard::Kind::Rewarded, _texts, [this](bool watched) {
        SendResult({{"code", RewardAction}, {"flag", watched ? 1 : 0}});
    });
}

void DesktopAndroidShell::SendResult(const nlohmann::json& result) const {
    _world->Messages().SendMessage(ReceiverObject, "ReceiverResult", result.dump());
}

std::string DesktopAndroidShell::Header() {
    return nlohmann::json{{"uuid", InstallId()},
                          {"channel", _settings.value("channel", std::string())},
                          {"umid", ""},
                          {"device", ""},
                          {"platform", "2"}}
        .dump();
}

int DesktopAndroidShell::CountSession() {
    Engine::PreferencesStore& preferences = _world->Preferences();
    const int session = preferences.GetInt(SessionsKey, 0) + 1;
    preferences.SetInt(SessionsKey, session);
    return session;
}

// A device identifier that stays the same for this installation, as a phone's does.
std::string DesktopAndroidShell::InstallId() {
    Engine::PreferencesStore& preferences = _world->Preferences();
    std::string id = preferences.GetString(InstallIdKey, "");
    if (id.empty()) {
        std::random_device device;
        std::uniform_int_distribution<int> digit(0, 15);
        for (int i = 0; i < 32; ++i) {
            id += "0123456789abcdef"[digit(device)];
        }
        preferences.SetString(InstallIdKey, id);
    }
    return id;
}

// Each data folder is its own player, as each phone's account is, unless told whom to sign in as.
std::string DesktopAndroidShell::OpenId() {
    if (!_player.empty()) {
        return _player;
    }
    const std::string configured = _settings.value("openid", std::string());
    return configured.empty() ? "desktop_" + InstallId() : configured;
}

}  // namespace Hosts
