#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/multicast_event.h"
#include "platform/hosts/advert_card.h"
#include "platform/hosts/android_shell.h"
#include "platform/hosts/interstitial_pacing.h"
#include "platform/hosts/shell_texts.h"

namespace Net {
class PendingRequest;
}

namespace Engine {
class World;
}

namespace Hosts {

struct DesktopShellOptions {
    // The shell's identity and stored values (assets "hosts/android_shell.json").
    std::filesystem::path settingsFile;
    // Where the shell fetches the player's login answer when it starts; empty fetches nothing.
    std::string loginUrl;
    // Adverts pay at once and show no card, for bots and tests.
    bool instantAdverts = false;
    // The language of the shell's own cards, "en" or "zh": the one the game runs in.
    std::string language = "en";
    // The player to sign in as; empty takes the settings file's "openid", else the data folder's
    // own identity.
    std::string player;
};

// Stands in for the Android app shell on desktop, so the Android adapter runs end to end: it
// answers the identity calls from its settings file and its data folder, fetches the login answer from the
// publisher service in the background from the moment it starts, paces interstitials by its own rules, shows
// adverts as cards the player closes, logs vibrations, and answers the way the real shell does, with
// "ReceiverResult" messages to "androidReceiverObj".
class DesktopAndroidShell final : public AndroidShell {
  public:
    static constexpr long LoginTimeoutSeconds = 2;
    // A login answer is a few hundred bytes of JSON; anything far longer is not one.
    static constexpr std::size_t LoginAnswerMaxBytes = 64 * 1024;

    DesktopAndroidShell(Engine::World& world, DesktopShellOptions options);
    ~DesktopAndroidShell() override;

    JavaValue CallStatic(std::string_view className, std::string_view method,
                         const JavaArguments& arguments) override;

  private:
    JavaValue CallJniUtil(std::string_view method, const JavaArguments& arguments);
    JavaValue CallJsUtil(std::string_view method, const JavaArguments& arguments);
    void CallAndroid(int actionCode);
    void ShowRewarded();
    void SendResult(const nlohmann::json& result) const;
    std::string Header();
    std::string InstallId();
    // The player this shell signs in as: stable per data folder unless one is named.
    std::string OpenId();

    void FetchLoginAnswer(const std::string& url);
    void OnLoginAnswer(std::string answer);
    void SendLoginResult() const;
    void ShowAdvert(AdvertCard::Kind kind);
    // Counts this start among the installation's sessions and answers its number, from 1.
    int CountSession();

    Engine::World* _world;
    nlohmann::json _settings;
    bool _instantAdverts;
    ShellTexts _texts;
    InterstitialPacing _pacing;
    // The world's unscaled time when this session began: the pacing counts seconds of play.
    double _sessionStart;
    // The publisher's answer to the shell's login, or empty when it could not be fetched or has not
    // arrived yet.
    std::string _player;
    std::string _loginAnswer;
    // The login exchange while it runs; the game asked for its result meanwhile when _loginAsked.
    std::unique_ptr<Net::PendingRequest> _loginFetch;
    bool _loginAsked = false;
    // Ends the login exchange when the game quits. Last, so it is dropped before the exchange.
    Engine::Subscription _quitting;
};

}  // namespace Hosts
