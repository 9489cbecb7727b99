#pragma once

#include <string>
#include <vector>

#include "game/help_button_type.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/world.h"
#include "services/web_client/http_manager.h"

namespace Varnex {

// What the publisher learns of how levels play: each level's start, win, fail and extra chance as
// level records of the event service, and each tool use, advert and daily claim as BI events, all
// with the level number the player sees. Services that are not configured (no SDK adapter, no BI
// endpoint) send nothing and say so once.
class LevelFunnel final : public Engine::WorldService {
  public:
    static LevelFunnel& Of(Engine::World& world) { return world.Service<LevelFunnel>(); }
    explicit LevelFunnel(Engine::World& world);

    void ExtraChance();
    void ToolUsed(HelpButtonType tool);
    void DailyClaimed(int day);

  private:
    void LevelStarted();
    void LevelWon();
    void LevelFailed();
    void AdvertClosed(const char* kind, bool watched);
    // The level the player sees, 1 for the first.
    static int LevelNumber();
    bool AnalyticsReady();
    void SendBI(OrventFramework::StringDictionary props);

    bool _analyticsQuietSaid = false;
    bool _biQuietSaid = false;
    bool _biStarted = false;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Varnex
