/*
 * Keeps a running clock as a base reading plus the frame time added up since that base was set. A
 * request to the time service, sent by the constructor and repeated from the frame update, ends in
 * Restart, which replaces the base with the server's stamp or the device's time. Answers pass
 * through Parse and StampOf first, so a base taken from the server lies within the sane range. Now
 * adds the two parts, or bypasses them when the configuration turns server time off.
 */
#include "services/server_time/server_time.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "framework/bootstrap/framework_event.h"
#include "framework/utility/debug.h"
#include "platform/net/answer_quote.h"
#include "services/vocabulary/json_fields.h"
#include "services/vocabulary/sdk_config.h"
#include "services/web_client/http_manager.h"

namespace OrventSDK {

OV_JSON_RECORD(TimeStampData, msg, code, data)

namespace {

using OrventFramework::Utility::DateTime;
using OrventFramework::Utility::Debug;

// Stamps from 1970 to the start of 2200, which the clock's nanosecond readings hold with room to
// spare; a server beyond them is wrong, and the game keeps the device's time.
constexpr std::int64_t LatestStampMilliseconds = 7'258'118'400'000;

bool IsSaneStamp(std::int64_t milliseconds) {
    return milliseconds >= 0 && milliseconds < LatestStampMilliseconds;
}

// The milliseconds of a "data" that is a whole number or a text of digits, within the sane range.
std::optional<std::int64_t> StampOf(const Json& data) {
    std::int64_t milliseconds = 0;
    if (data.is_string()) {
        const std::string& text = data.get_ref<const std::string&>();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
        // from_chars stops at the first character it cannot use, so "1700abc" yields 1700 with end
        // short of the text; comparing end refuses it.
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            return std::nullopt;
        }
    } else if (data.is_number_unsigned() && std::in_range<std::int64_t>(data.get<std::uint64_t>())) {
        milliseconds = data.get<std::int64_t>();
    } else if (data.is_number_integer() && !data.is_number_unsigned()) {
        milliseconds = data.get<std::int64_t>();
    } else {
        return std::nullopt;
    }
    if (!IsSaneStamp(milliseconds)) {
        Debug::LogSDK("RequestTime.error the server time " + data.dump() + " ms is out of range");
        return std::nullopt;
    }
    return milliseconds;
}

// Nothing for an answer that is not an object or whose "data" holds no sane time stamp: a clock
// set from a missing stamp would jump to 1970.
std::optional<TimeStampData> Parse(const std::string& answer) {
    const Json json = Json::parse(answer, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    auto stamp = json.get<TimeStampData>();
    // Any other code is handed back with its data unchecked, so the caller must test code before
    // using data.
    if (stamp.code != 200) {
        return stamp;
    }
    const auto data = json.find("data");
    const auto milliseconds = data == json.end() ? std::nullopt : StampOf(*data);
    if (!milliseconds) {
        return std::nullopt;
    }
    // Replaces whatever the record reader stored with the checked value, which also covers stamps
    // sent as text.
    stamp.data = *milliseconds;
    return stamp;
}

}  // namespace

ServerTime& ServerTime::Instance() {
    return Engine::World::Current().Service<ServerTime>();
}

ServerTime::ServerTime(Engine::World& world) : _world(&world), _nowTime(DateTime::Now()) {
    _update = OrventFramework::FrameworkEvent::MonoUpdate.Subscribe([this] { Update(); });
    RequestTime();
}

void ServerTime::Init() {
    Debug::LogSDK("ServerTime.Init");
    Instance();
}

OrventFramework::Utility::ClockReading ServerTime::Now() const {
    if (!SDKConfig::Get().UseServerTime) {
        return DateTime::Now();
    }
    // With 59.9 s added up this gives 59 s; the fraction stays in _fixtime and counts once the
    // second is complete.
    return _nowTime + std::chrono::seconds(static_cast<std::int64_t>(std::floor(_fixtime)));
}

void ServerTime::RequestTime() {
    // Until a callback runs, Now continues from the previous base, which right after construction
    // is the device's time.
    OrventFramework::HttpManager::Instance().Get1(
        "tool/time",
        [this](const std::string& answer) {
            const auto stamp = Parse(answer);
            if (!stamp) {
                Debug::LogSDK("RequestTime.error the answer holds no time stamp");
                Restart(DateTime::Now());
                return;
            }
            if (stamp->code != 200) {
                Restart(DateTime::Now());
                return;
            }
            Restart(DateTime::TimeStampToTime(stamp->data));
            Debug::LogFM("DataAnalytics.RequestTime.suc:" + Net::QuoteAnswer(answer) +
                         " Now:" + DateTime::FormatDateTime(_nowTime));
        },
        [this](const std::string&) { Restart(DateTime::Now()); });
}

void ServerTime::Restart(OrventFramework::Utility::ClockReading time) {
    // Both must change together: a new base with 300 s still added up would read five minutes
    // ahead.
    _nowTime = time;
    _fixtime = 0.0f;
}

void ServerTime::Update() {
    const float step = _world->Time().deltaTime;
    _fixtime += step;
    _getTimeTime += step;
    // The interval restarts when the request is sent, whatever its outcome, so a failed one is not
    // repeated from here for another 300 s.
    if (_getTimeTime >= SyncInterval) {
        RequestTime();
        _getTimeTime = 0.0f;
    }
}

}  // namespace OrventSDK
