/*
 * Turns game calls into HTTP posts made through HttpManager. Level, advert, share, invitee,
 * economy and custom reports are built and posted within the call, while SendEvent adds to a queue
 * that Send empties as one JSON array. Connect must come before the first report, because headers,
 * game version and switches are read through SDK(). GameStart sets the state the rest of a level
 * relies on: the start time that a win or fail consumes and the revive count that limits
 * GameRevive.
 */
#include "services/analytics/data_analytics.h"

#include <cassert>
#include <chrono>
#include <cmath>

#include "framework/bootstrap/framework_event.h"
#include "framework/utility/date_time.h"
#include "framework/utility/debug.h"
#include "platform/net/answer_quote.h"
#include "services/analytics/service_answer.h"
#include "services/storage_archive/storager_manager.h"

namespace OrventSDK {

OV_JSON_RECORD(DataAnalytics::UpLoadingBackResultInfo, msg, code)
OV_JSON_RECORD(DataAnalytics::ConsumeOutputContent, goods, num, balance)

namespace {

using OrventFramework::HttpManager;
using OrventFramework::StringDictionary;
using OrventFramework::Utility::DateTime;
using OrventFramework::Utility::Debug;

constexpr int kLevelStart = 0;
constexpr int kLevelWin = 1;
constexpr int kLevelFail = 2;
// Revives take the action codes from here upwards: with at most three per level they are 3, 4 and
// 5, clear of the start, win and fail codes.
constexpr int kFirstRevive = 3;
constexpr int kMaxRevives = 3;

// Logs `suc` for an accepted answer and `error` + the parser's message for one that does not parse.
HttpManager::TextCallback LogAnswer(std::string suc, std::string error) {
    // The lambda owns both texts because it runs when the answer arrives, after this function has
    // returned. Success is logged for code 200 only; an answer that parses with another code
    // writes no line here.
    return [suc = std::move(suc), error = std::move(error)](const std::string& answer) {
        std::string message;
        const auto parsed = ParseServiceAnswer<DataAnalytics::UpLoadingBackResultInfo>(answer, message);
        if (!parsed) {
            Debug::LogSDK(error + message);
        } else if (parsed->code == 200) {
            Debug::LogSDK(suc);
        }
    };
}

HttpManager::TextCallback LogText(std::string prefix) {
    return [prefix = std::move(prefix)](const std::string& text) {
        Debug::LogSDK(prefix + Net::QuoteAnswer(text));
    };
}

bool IsEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

// Indent -1 keeps the text on one line, which a header value needs. The replace handler puts
// U+FFFD in place of invalid UTF-8, where the default handler would throw on a badly encoded
// string from the game.
std::string Compact(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

DataAnalytics& DataAnalytics::Instance() {
    return Engine::World::Current().Service<DataAnalytics>();
}

DataAnalytics::DataAnalytics(Engine::World& /*world*/)
    : UnixMillisecondsClock([] { return DateTime::GetTimeStamp(); }) {
    using OrventFramework::FrameworkEvent;
    // Queued events are sent on entering the pause, not on leaving it, because a paused app can be
    // ended by the system without a further chance to send.
    _subscriptions.push_back(FrameworkEvent::MonoApplicationPause.Subscribe([this](bool paused) {
        if (paused) {
            Send();
        }
    }));
    _subscriptions.push_back(FrameworkEvent::MonoApplicationQuit.Subscribe([this] { Send(); }));
}

// The precondition is checked by an assert, so the message appears only in builds that keep
// assertions.
SDKContext& DataAnalytics::SDK() const {
    assert(_sdk != nullptr && "DataAnalytics is used before it was connected to the SDK");
    return *_sdk;
}

// Starts from the standard headers and sets "device" on that copy, replacing a value already
// there.
OrventFramework::HttpHeaders DataAnalytics::HeadersWithDevice(const Json& device) const {
    auto headers = SDK().GetHttpHeader();
    headers["device"] = Compact(device);
    return headers;
}

void DataAnalytics::GameStart(int level, const std::string& mode) {
    // The reset comes before the tracking switch is looked at, so a new level gets its three
    // revives even when its start is not reported.
    _reviveTimes = 0;
    SDK().SetLevel(level, mode);
    SetLevelTrack(level, mode, kLevelStart, -1.0f);
}

void DataAnalytics::GameWin(int level, const std::string& mode) {
    SetLevelTrack(level, mode, kLevelWin, -1.0f);
}

void DataAnalytics::GameFail(int level, const std::string& mode, float progress) {
    SetLevelTrack(level, mode, kLevelFail, progress);
}

void DataAnalytics::GameRevive(int level, const std::string& mode, float progress) {
    // The first revive of a level sends action 3 and the third sends 5. A fourth call finds the
    // count at 3, logs action 6 and sends nothing. Only GameStart makes revives reportable again.
    if (_reviveTimes >= kMaxRevives) {
        Debug::LogSDK("DataAnalytics.GameRevive.fail action = " +
                      std::to_string(_reviveTimes + kFirstRevive));
        return;
    }
    const int action = _reviveTimes + kFirstRevive;
    // The count goes up before the report, so a revive is used up even if SetLevelTrack then
    // declines to send it.
    ++_reviveTimes;
    SetLevelTrack(level, mode, action, progress);
}

// Builds and posts one level record for the start, win, fail and revive calls. Start stores the
// clock, win and fail turn it into a duration, and a revive leaves it running and reports time 0.
void DataAnalytics::SetLevelTrack(int level, const std::string& mode, int action, float progress) {
    if (!SDK().LevelTrack()) {
        Debug::LogSDK("DataAnalytics.SetLevelTrack.fail LevelTrack = false");
        return;
    }
    std::int64_t time = 0;
    if (action == kLevelWin || action == kLevelFail) {
        // Zero means no start is pending. A win or fail without a start, or a second one after the
        // same start, ends here and is not sent.
        if (_gameStartTime == 0) {
            Debug::LogSDK("game time error");
            return;
        }
        // Milliseconds become whole seconds, rounded down: a start at 1000000 and a win at 1065400
        // give 65400 / 1000 = 65. Results below 1 or above the upper bound, such as after the
        // clock was set back, are reported as 0.
        time = (UnixMillisecondsClock() - _gameStartTime) / 1000;
        if (time < 1 || time > 2147483646) {
            time = 0;
        }
        // Clearing the start time is what pairs one start with one end.
        _gameStartTime = 0;
    } else if (action == kLevelStart) {
        _gameStartTime = UnixMillisecondsClock();
    }
    StringDictionary body;
    body["gameVersion"] = std::to_string(SDK().GetGameVersion());
    body["level"] = std::to_string(level);
    body["model"] = mode;
    body["time"] = std::to_string(time);
    body["type"] = std::to_string(action);
    // Exactly -1.0f means no progress was given, and then the standard headers go out alone.
    // Otherwise the fraction becomes a whole percentage rounded down: 0.456 gives {"progress":45}
    // in "device".
    auto headers =
        progress == -1.0f
            ? SDK().GetHttpHeader()
            : HeadersWithDevice(Json{{"progress", static_cast<int>(std::floor(progress * 100.0f))}});
    HttpManager::Instance().Post1(LevelRecordPath, body, LogText("DataAnalytics.SetLevelTrack.suc = "),
                                  LogText("DataAnalytics.SetLevelTrack.fail error = "), std::move(headers));
}

void DataAnalytics::SendAdEvent(AdEventAction action, AdEventType type, const std::string& advertId) {
    // The clock is read once, so clientTime and eventCostTime describe the same moment.
    const std::int64_t now = UnixMillisecondsClock();
    StringDictionary body;
    body["action"] = std::string(Name(action));
    body["clickLocation"] = "";
    body["location"] = "";
    body["advertId"] = advertId;
    body["type"] = std::string(Name(type));
    body["clientTime"] = std::to_string(now);
    // Only the end of playback carries a duration. It stays in milliseconds: a start at 1000000
    // and an end at 1030500 give "30500". The start time and UnixMillisecondsClock must count from
    // the same epoch for the difference to mean anything.
    if (action == AdEventAction::playEnd) {
        const auto started = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 SDK().RewardAdStartTime().time_since_epoch())
                                 .count();
        body["eventCostTime"] = std::to_string(now - started);
    }
    HttpManager::Instance().Post1(AdRecordPath, body, LogText("DataAnalytics.SendAdEvent.suc = "),
                                  LogText("DataAnalytics.SendAdEvent.error = "), SDK().GetHttpHeader());
}

void DataAnalytics::ShareEvent(const std::string& location, const std::string& type, ShareAction action,
                               const std::optional<std::string>& combineShareId) {
    // The whole event travels in headers and the post has no body. combineShareId is left out when
    // it is missing or empty, so no blank header is sent.
    auto headers = SDK().GetHttpHeader();
    headers["location"] = location;
    headers["action"] = std::string(Name(action));
    headers["type"] = type;
    if (!IsEmpty(combineShareId)) {
        headers["combineShareId"] = *combineShareId;
    }
    HttpManager::Instance().Post1(
        SharePath, std::nullopt, [](const std::string&) { Debug::LogSDK("DataAnalytics.ShareEvent.suc"); },
        LogText("DataAnalytics.ShareEvent.error :"), std::move(headers));
}

void DataAnalytics::SaveInviteeData(const OrventFramework::HttpHeaders& header) {
    // The caller's headers are passed on as they are; the SDK's standard headers are not added, so
    // the caller has to include them if they are wanted.
    HttpManager::Instance().Post1(
        InviteePath, std::nullopt,
        [](const std::string&) { Debug::LogSDK("DataAnalytics.SaveInviteeData.suc"); },
        LogText("DataAnalytics.SendInviteeData.error:"), header);
}

bool DataAnalytics::CanConsumeOutputEvent() {
    // Without a game configuration the answer is false, so economy and custom events are dropped
    // until one is present.
    const DataStruct::GameConfig* config = SDK().GetGameConfig();
    return config != nullptr && config->orvent_reportFlag == 1;
}

void DataAnalytics::ConsumeOutputEvent(ConsumeOutput& consumeOutput, ConsumeOutputEventType eventType) {
    if (!CanConsumeOutputEvent()) {
        Debug::LogSDK("DataAnalytics.ConsumeOutputEvent.Can = false");
        return;
    }
    // This refuses a missing list, not an empty one: an empty vector passes and is sent as "[]".
    if (!consumeOutput.content) {
        Debug::LogSDK("DataAnalytics.ConsumeOutputEvent.content = null");
        return;
    }
    if (consumeOutput.action.empty() || consumeOutput.source.empty()) {
        Debug::LogSDK("DataAnalytics.ConsumeOutputEvent.action = null or source = null");
        return;
    }
    if (eventType == ConsumeOutputEventType::None) {
        Debug::LogSDK("DataAnalytics.ConsumeOutputEvent.eventType = None");
        return;
    }
    // Written after the checks, so a refused event leaves the caller's record unchanged.
    consumeOutput.eventType = eventType;
    const StoragerManager& store = StoragerManager::Instance();
    StringDictionary body;
    body["gameVersion"] = std::to_string(SDK().GetGameVersion());
    body["startDayNumber"] = std::to_string(store.GetInt(StoragerManager::ov_login_days));
    body["startNumber"] = std::to_string(store.GetInt(StoragerManager::ov_login_times));
    body["action"] = consumeOutput.action;
    // The body holds text values only, so the list of goods is put in as a JSON text of its own,
    // which a reader has to parse separately from the body.
    body["content"] = Compact(Json(*consumeOutput.content));
    body["eventCode"] = consumeOutput.eventCode;
    body["eventType"] = std::string(Name(consumeOutput.eventType));
    body["level"] = std::to_string(consumeOutput.level);
    body["rank"] = std::to_string(consumeOutput.rank);
    body["source"] = consumeOutput.source;
    body["status"] = std::to_string(consumeOutput.status);
    body["timeConsume"] = std::to_string(consumeOutput.timeConsume);
    auto headers = consumeOutput.pattern.empty()
                       ? SDK().GetHttpHeader()
                       : HeadersWithDevice(Json{{"pattern", consumeOutput.pattern}});
    HttpManager::Instance().Post1(
        ConsumeOutputPath, body,
        LogAnswer("DataAnalytics.ConsumeOutputEvent.suc", "DataAnalytics.ConsumeOutputEvent.error "),
        LogText("DataAnalytics.ConsumeOutputEvent.error "), std::move(headers));
}

// Missing or empty type and action are left out of the body, unlike the CustomData form below,
// which always sends both keys. A missing pattern becomes an empty text, which SendCustomEvent
// takes as no pattern.
void DataAnalytics::CustomEvent(const std::string& eventCode, const std::string& eventName,
                                const std::optional<std::string>& type,
                                const std::optional<std::string>& action,
                                const std::optional<std::string>& pattern) {
    if (!CanConsumeOutputEvent()) {
        Debug::LogSDK("DataAnalytics.ConsumeOutputEvent.Can = false");
        return;
    }
    StringDictionary dict;
    dict["eventCode"] = eventCode;
    dict["eventName"] = eventName;
    if (!IsEmpty(type)) {
        dict["type"] = *type;
    }
    if (!IsEmpty(action)) {
        dict["action"] = *action;
    }
    SendCustomEvent(std::move(dict), pattern.value_or(""));
}

void DataAnalytics::CustomEvent(const CustomData& customData) {
    if (!CanConsumeOutputEvent()) {
        Debug::LogSDK("DataAnalytics.ConsumeOutputEvent.Can = false");
        return;
    }
    StringDictionary dict;
    dict["action"] = customData.action;
    dict["eventCode"] = customData.eventCode;
    dict["eventName"] = customData.eventName;
    dict["type"] = customData.type;
    SendCustomEvent(std::move(dict), customData.pattern);
}

void DataAnalytics::SendCustomEvent(StringDictionary dict, const std::string& pattern) {
    // A game version already in the dictionary is kept; the SDK's is filled in only when the key
    // is absent. This function does not ask CanConsumeOutputEvent, so a direct caller has to do
    // that first.
    if (dict.find("gameVersion") == dict.end()) {
        dict["gameVersion"] = std::to_string(SDK().GetGameVersion());
    }
    auto headers = pattern.empty() ? SDK().GetHttpHeader() : HeadersWithDevice(Json{{"pattern", pattern}});
    HttpManager::Instance().Post1(
        CustomPath, dict,
        LogAnswer("DataAnalytics.SendCustomEvent.suc", "DataAnalytics.SendCustomEvent.error "), nullptr,
        std::move(headers));
}

void DataAnalytics::SendEvent(const std::string& eventName, Json dic) {
    // Setting a named key on a JSON array, number or text would throw, so such values are refused
    // first. A null value is refused as well; an event without fields has to be passed as an empty
    // object.
    if (!dic.is_object()) {
        Debug::LogSDK("DataAnalytics.SendEvent.fail dic is not an object");
        return;
    }
    // The caller's own eventName wins over the argument, while the fields set below overwrite
    // values the caller gave under the same keys.
    if (!dic.contains("eventName")) {
        dic["eventName"] = eventName;
    }
    dic["DataTime"] = DateTime::FormatDateTime(DateTime::Now());
    dic["gameversion"] = SDK().GetGameVersion();
    dic["type"] = "1";
    dic["mode"] = "2";
    dic["originNum"] = "1";
    dic["num"] = "1";
    _dataDicList.push_back(std::move(dic));
    // With _sendCount at 1 the queue is full after one event, so each call sends at once; a larger
    // count would hold events back until the batch fills, the app pauses or quits, or Flash is
    // called.
    if (static_cast<int>(_dataDicList.size()) >= _sendCount) {
        Send();
    }
}

void DataAnalytics::Flash() {
    Send();
}

void DataAnalytics::Send() {
    if (_dataDicList.empty()) {
        return;
    }
    // The queue is emptied before the post, so a later Send cannot send the same events twice.
    // Built from a vector, the batch is always a JSON array, even for one event: [{...}].
    const Json batch(std::exchange(_dataDicList, {}));
    auto headers = SDK().GetHttpHeader();
    headers["miniPlatform"] = SDK().GetPlatform();
    HttpManager::Instance().Post3(BatchPath, Compact(batch),
                                  LogAnswer("DataAnalytics.UpLoading.suc", "DataAnalytics.UpLoading.error "),
                                  nullptr, std::move(headers));
}

}  // namespace OrventSDK
