#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/hosts/android_shell.h"

namespace Engine {
class World;
}

namespace Hosts {

// Stands in for the Android app shell on desktop, so the Android adapter runs end to end: it
// answers the identity calls from its settings file (assets "hosts/android_shell.json"), shows
// adverts as cards the player closes, logs vibrations, and answers the way the real shell does,
// with "ReceiverResult" messages to "androidReceiverObj".
class DesktopAndroidShell final : public AndroidShell {
  public:
    DesktopAndroidShell(Engine::World& world, const std::filesystem::path& settingsFile);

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

    Engine::World* _world;
    nlohmann::json _settings;
};

}  // namespace Hosts
