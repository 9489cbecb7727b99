/*
 * Reports play to two services: level records through OV::Analytics and game events through
 * PelloreBI. The constructor subscribes to the board's events and the SDK's advert events, while
 * extra chances, tool uses and daily claims come in as direct calls. Each route tests on every
 * report whether it can send, so a report made before the SDK starts is dropped, not queued, and
 * later ones still go out.
 */
#include "game/level_funnel.h"

#include <utility>

#include "framework/utility/debug.h"
#include "game/board_events.h"
#include "game/game_controller.h"
#include "game/help_button_behavior.h"
#include "sdk/facade/ov.h"
#include "sdk/facade/ov_sdk_manager.h"
#include "services/analytics/data_analytics.h"
#include "services/bi/pellore_bi.h"
#include "services/bi/pellore_bi_config.h"
#include "services/vocabulary/sdk_event.h"

namespace Varnex {
namespace {

using Debug = OrventFramework::Utility::Debug;
using OrventSDK::OV;

// The BI action of game events, and the tool names the dashboard counts by.
constexpr const char* GameEventAction = "$damnit";

const char* ToolName(HelpButtonType tool) {
    switch (tool) {
        case HelpButtonType::Revert:
            return "Revert";
        case HelpButtonType::Tip:
            return "Tip";
        case HelpButtonType::Shuffle:
            return "Shuffle";
    }
    // Reached only by a value outside the three cases.
    return "";
}

}  // namespace

LevelFunnel::LevelFunnel(Engine::World& world) {
    BoardEvents& board = world.Service<BoardEvents>();
    // The event's int is ignored. LevelStarted reads the number from GameController instead, which
    // must already hold the new level when this event fires.
    _subscriptions.push_back(board.levelLoaded.Subscribe([this](int) { LevelStarted(); }));
    _subscriptions.push_back(board.levelCompleted.Subscribe([this] { LevelWon(); }));
    _subscriptions.push_back(board.levelFailed.Subscribe([this] { LevelFailed(); }));
    _subscriptions.push_back(OrventSDK::SDKEvent::RewardClose.Subscribe(
        [this](bool watched) { AdvertClosed("rewarded", watched); }));
    // This event carries no watched flag, so false is passed and the result goes out as "shown".
    _subscriptions.push_back(
        OrventSDK::SDKEvent::IntersClose.Subscribe([this] { AdvertClosed("interstitial", false); }));
}

int LevelFunnel::LevelNumber() {
    // Ids start at 0, so id 4 is reported as 5. Without a GameController the answer is 0.
    return GameController::HasInstance() ? GameController::CurrentLevelId() + 1 : 0;
}

// The event service needs the SDK's adapter for its player and headers; a game that runs without
// the SDK reports nothing.
bool LevelFunnel::AnalyticsReady() {
    if (OrventSDK::OVSDKManager::Instance().GetSDK() != nullptr) {
        return true;
    }
    if (!_analyticsQuietSaid) {
        Debug::Log("LevelFunnel: the SDK has not started; level records are not sent");
        // The flag is not reset, so a LevelFunnel logs this once however many records it drops.
        _analyticsQuietSaid = true;
    }
    return false;
}

void LevelFunnel::LevelStarted() {
    if (AnalyticsReady()) {
        OV::Analytics().GameStart(LevelNumber());
    }
}

void LevelFunnel::LevelWon() {
    if (AnalyticsReady()) {
        OV::Analytics().GameWin(LevelNumber());
    }
}

void LevelFunnel::LevelFailed() {
    if (AnalyticsReady()) {
        OV::Analytics().GameFail(LevelNumber());
    }
}

void LevelFunnel::ExtraChance() {
    if (AnalyticsReady()) {
        OV::Analytics().GameRevive(LevelNumber());
    }
}

void LevelFunnel::ToolUsed(HelpButtonType tool) {
    SendBI({{"event", "tool_use"}, {"tool", ToolName(tool)}});
}

void LevelFunnel::AdvertClosed(const char* kind, bool watched) {
    SendBI({{"event", "advert"}, {"kind", kind}, {"result", watched ? "watched" : "shown"}});
}

void LevelFunnel::DailyClaimed(int day) {
    SendBI({{"event", "daily_claim"}, {"day", std::to_string(day)}});
}

void LevelFunnel::SendBI(OrventFramework::StringDictionary props) {
    const auto& config = OrventSDK::PelloreBIConfig::Get();
    // BI needs its endpoint and app id besides the SDK, a stricter test than AnalyticsReady, so it
    // keeps its own flag for its own message.
    if (config.APIURL.empty() || config.APPID.empty() ||
        OrventSDK::OVSDKManager::Instance().GetSDK() == nullptr) {
        if (!_biQuietSaid) {
            Debug::Log(
                "LevelFunnel: BI is not configured or the SDK has not started; game events are not sent");
            _biQuietSaid = true;
        }
        return;
    }
    OrventSDK::PelloreBI& bi = OV::PelloreBI();
    // Init waits for the first event that passes the checks above and runs once per LevelFunnel,
    // ahead of that event.
    if (!_biStarted) {
        bi.Init();
        _biStarted = true;
    }
    const int level = LevelNumber();
    // A level of 0, meaning no GameController, goes out as -1. The props are moved from here and
    // must not be read afterwards.
    bi.SendEvent(GameEventAction, std::move(props), level > 0 ? level : -1, -1);
}

}  // namespace Varnex
