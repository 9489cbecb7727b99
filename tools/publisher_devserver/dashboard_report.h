#pragma once

#include <nlohmann/json.hpp>

#include "publisher_devserver/devserver_store.h"

namespace OrventSDK::DevServer {

// The figures of the publisher dashboard, read from what the dev server stored. It counts:
//
// - Players: every non-empty identity that logged in, reported or uploaded; sessions: logins
//   (GET mini/login/login), by local day.
// - The level funnel, from the event service's level records (POST mini/events/levelRecord, body
//   {"level": "<level number, 1 = first>", "type": "<t>", "time": "<seconds played>", ...}):
//   type "0" a start, "1" a win, "2" a fail, "3" to "5" an extra chance (first to third revive).
//   The win rate is wins per start; the average time is over the wins and fails that carry one.
// - Tool use, adverts and daily claims, from BI events (POST v1/track/<app>) whose "$action" is
//   "$damnit", with "level" set to the level number (left out outside a level, counted as level 0):
//     "$props": {"event": "tool_use", "tool": "Revert" | "Tip" | "Shuffle"}
//     "$props": {"event": "advert", "kind": "interstitial" | "rewarded" | "banner",
//                "result": "shown" | "watched"}
//     "$props": {"event": "daily_claim", "day": "<day of the streak>"}
//   Tool uses are counted by "tool", adverts by "<kind> <result>".
// - The BI batches received (the newest first, with their events by action) and the newest
//   archives with their versions and key counts.
class DashboardReport final {
  public:
    DashboardReport() = delete;

    static constexpr int NewestListed = 10;

    static nlohmann::ordered_json Build(const DevServerStore& store);
};

}  // namespace OrventSDK::DevServer
