/*
 * Turns the stored records into the one JSON object the dashboard page draws. Build reads level
 * records, sessions and tracking batches from the store, and the helpers reduce these lists to
 * tallies and then to rows. Stored bodies are parsed without exceptions, so a body that is no JSON
 * loses its own figures but not the report. Ordered maps hold the tallies, which sorts the rows by
 * level or by day text. PlayFigures is shared: Batches fills it through CountPlay, and Build may
 * read it only after that.
 */
#include "publisher_devserver/dashboard_report.h"

#include <cstdint>
#include <map>
#include <string>

#include "framework/utility/date_time.h"
#include "publisher_devserver/event_records.h"
#include "publisher_devserver/tracking_batch.h"
#include "publisher_devserver/whole_number.h"

namespace OrventSDK::DevServer {
namespace {

using Json = nlohmann::ordered_json;
using OrventFramework::Utility::DateTime;
using Tally = std::map<std::string, int>;
using TallyByLevel = std::map<int, Tally>;

struct LevelFigures {
    int starts = 0;
    int wins = 0;
    int fails = 0;
    int extraChances = 0;
    std::int64_t seconds = 0;
    int timed = 0;
};

struct PlayFigures {
    TallyByLevel tools;
    TallyByLevel adverts;
    int dailyClaims = 0;
};

std::string TimeText(std::int64_t unixMilliseconds) {
    return DateTime::FormatDateTime(DateTime::TimeStampToTime(unixMilliseconds));
}

// A level gets an entry at its first usable record, so levels nobody reported are absent, and a
// record with an unreadable level or a type outside 0 to 5 adds nothing.
std::map<int, LevelFigures> CountLevels(const std::vector<StoredEvent>& records) {
    std::map<int, LevelFigures> levels;
    for (const auto& record : records) {
        const Json body = Json::parse(record.body, nullptr, false);
        // The object check has to come first: value() throws on JSON that is not an object, which
        // includes the discarded value a failed parse yields.
        const auto level = body.is_object() ? WholeNumber<int>(body.value("level", Json())) : std::nullopt;
        const auto type = body.is_object() ? WholeNumber<int>(body.value("type", Json())) : std::nullopt;
        if (!level || !type || *type < 0 || *type > 5) {
            continue;
        }
        LevelFigures& figures = levels[*level];
        if (*type == 0) {
            ++figures.starts;
        } else if (*type >= 3) {
            ++figures.extraChances;
        } else {
            ++(*type == 1 ? figures.wins : figures.fails);
            // Clients send at most 2147483646 seconds, and a sum of 32-bit values cannot overflow here.
            if (const auto seconds = WholeNumber<int>(body.value("time", Json())); seconds && *seconds > 0) {
                // An attempt without a positive time still counts as a win or fail but stays out
                // of the average: times 30, 0 and 50 give 80 / 2 = 40 seconds.
                figures.seconds += *seconds;
                ++figures.timed;
            }
        }
    }
    return levels;
}

Json Funnel(const std::map<int, LevelFigures>& levels) {
    Json funnel = Json::array();
    for (const auto& [level, figures] : levels) {
        // The cast keeps the fraction: 3 wins in 4 starts give 0.75, where integer division would
        // give 0. The rate passes 1 when more wins than starts were stored, and is 0 without
        // starts.
        const double winRate = figures.starts > 0 ? static_cast<double>(figures.wins) / figures.starts : 0.0;
        const double averageSeconds =
            figures.timed > 0 ? static_cast<double>(figures.seconds) / figures.timed : 0.0;
        funnel.push_back({{"level", level},
                          {"starts", figures.starts},
                          {"wins", figures.wins},
                          {"fails", figures.fails},
                          {"extraChances", figures.extraChances},
                          {"winRate", winRate},
                          {"averageSeconds", averageSeconds}});
    }
    return funnel;
}

// The text under `key`, or the empty one; databases written before requests were checked may hold
// anything, so nothing here assumes a shape.
std::string TextOf(const Json& object, const char* key) {
    const auto value = object.is_object() ? object.value(key, Json()) : Json();
    return value.is_string() ? value.get<std::string>() : std::string();
}

// Matching the action first also proves that the event is an object, since TextOf gives the empty
// text for anything else; the value() calls below rely on that.
void CountPlay(const Json& event, PlayFigures& play) {
    if (TextOf(event, "$action") != "$damnit") {
        return;
    }
    const Json props = event.value("$props", Json::object());
    const int level = WholeNumber<int>(event.value("level", Json(0))).value_or(0);
    const std::string name = TextOf(props, "event");
    if (name == "tool_use" && !TextOf(props, "tool").empty()) {
        ++play.tools[level][TextOf(props, "tool")];
    } else if (name == "advert" && !TextOf(props, "kind").empty()) {
        // An advert at level 3 with kind "rewarded" and result "watched" adds one to
        // adverts[3]["rewarded watched"]. A missing result leaves the key ending in the space.
        ++play.adverts[level][TextOf(props, "kind") + " " + TextOf(props, "result")];
    } else if (name == "daily_claim") {
        ++play.dailyClaims;
    }
}

Json PerLevel(const TallyByLevel& tallies) {
    Json rows = Json::array();
    for (const auto& [level, counts] : tallies) {
        rows.push_back({{"level", level}, {"counts", counts}});
    }
    return rows;
}

// Counts every batch's events into `play` and lists the newest batches.
Json Batches(const std::vector<StoredEvent>& batches, PlayFigures& play) {
    Json newest = Json::array();
    int events = 0;
    // The store returns batches oldest first, so walking backwards meets the newest first. The
    // loop goes on past the listed ones because the totals and the play figures need each batch.
    for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
        const Json body = Json::parse(batch->body, nullptr, false);
        Json list = body.is_object() ? body.value("$events", Json::array()) : Json::array();
        if (!list.is_array()) {
            list = Json::array();
        }
        Tally actions;
        for (const auto& event : list) {
            CountPlay(event, play);
            // Events without a text action are tallied under the empty key, so the actions add up
            // to the number of events.
            ++actions[TextOf(event, "$action")];
        }
        events += static_cast<int>(list.size());
        if (newest.size() < DashboardReport::NewestListed) {
            newest.push_back({{"received", TimeText(batch->received)},
                              {"player", batch->player},
                              {"events", list.size()},
                              {"actions", actions}});
        }
    }
    return {{"count", batches.size()}, {"events", events}, {"newest", newest}};
}

Json SessionsPerDay(const std::vector<StoredSession>& sessions) {
    std::map<std::string, int> days;
    for (const auto& session : sessions) {
        ++days[DateTime::FormatDate(DateTime::TimeStampToTime(session.started))];
    }
    Json rows = Json::array();
    for (const auto& [day, count] : days) {
        rows.push_back({{"day", day}, {"sessions", count}});
    }
    return rows;
}

Json Archives(const std::vector<StoredArchive>& archives) {
    Json rows = Json::array();
    for (const auto& archive : archives) {
        const Json content = Json::parse(archive.content, nullptr, false);
        // Content that does not parse to an object is listed with 0 keys instead of being left
        // out.
        rows.push_back({{"player", archive.player},
                        {"version", archive.version},
                        {"keys", content.is_object() ? content.size() : 0},
                        {"updated", TimeText(archive.updated)}});
    }
    return rows;
}

}  // namespace

Json DashboardReport::Build(const DevServerStore& store) {
    const auto levelRecords = store.Events(std::string(EventRecords::LevelRecordPath));
    // Read once, so that the session total and the per-day rows agree.
    const auto sessions = store.Sessions();
    PlayFigures play;
    // This must run before the object below is built: it fills play, which the tools, adverts and
    // daily claims are read from.
    Json batches = Batches(store.Events(std::string(TrackingBatch::PathPrefix)), play);
    return {{"generated", TimeText(DateTime::GetTimeStamp())},
            {"players", store.PlayerCount()},
            {"sessions", sessions.size()},
            {"sessionsPerDay", SessionsPerDay(sessions)},
            {"levelRecords", levelRecords.size()},
            {"funnel", Funnel(CountLevels(levelRecords))},
            {"tools", PerLevel(play.tools)},
            {"adverts", PerLevel(play.adverts)},
            {"dailyClaims", play.dailyClaims},
            {"biBatches", std::move(batches)},
            {"archives", Archives(store.NewestArchives(NewestListed))}};
}

}  // namespace OrventSDK::DevServer
