#pragma once

#include <functional>
#include <string>

#include "platform/engine/world.h"

namespace OrventSDK {

// The TouTiao host's launch facts and its side-bar scene. Without the host the game was launched
// from nowhere in particular: the launch questions answer no and the scene calls only log, since
// there is no scene to check or open.
class TTUtil final : public Engine::WorldService {
  public:
    using SceneSuccess = std::function<void(bool)>;
    using SceneFail = std::function<void(int, const std::string&)>;
    using SceneComplete = std::function<void()>;

    static constexpr const char* HomepageLaunch = "homepage";
    static constexpr const char* SidebarCardLocation = "sidebar_card";

    static TTUtil& Instance();
    explicit TTUtil(Engine::World&) {}

    std::string GetLaunchFrom() const;
    std::string GetLocation() const;
    bool IsLaunchFrom() const;
    bool IsSidebarCard() const;
    void CheckScene(SceneSuccess success, SceneFail fail, SceneComplete complete);
    void NavigateToScene(SceneComplete success, SceneFail fail, SceneComplete complete);
};

}  // namespace OrventSDK
