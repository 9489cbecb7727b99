/*
 * Builds BI events, queues them in memory and posts them in signed batches. SendEvent appends to
 * _eventList; Flash, reached from the timer, the application events subscribed in Init or a full
 * batch, empties the list into Send. A failed upload either drops its batch or puts it back
 * through Requeue, and both ways into the queue end in TrimQueue. Connect has to precede the first
 * Flash that finds events waiting, because Send asks the SDK for the player.
 */
#include "services/bi/pellore_bi.h"

#include <cassert>
#include <ctime>

#include "framework/bootstrap/framework_event.h"
#include "framework/utility/date_time.h"
#include "framework/utility/debug.h"
#include "framework/utility/ecryption.h"
#include "platform/engine/preferences_store.h"
#include "platform/net/answer_quote.h"
#include "services/bi/device_facts.h"
#include "services/bi/pellore_bi_config.h"
#include "services/vocabulary/sdk_event.h"

namespace OrventSDK {
namespace {

using OrventFramework::StringDictionary;
using OrventFramework::Utility::DateTime;
using OrventFramework::Utility::Debug;

constexpr int kSequenceModulus = 1000000;

const char* NetworkTypeText(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "No network connection";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "4G/5G";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "Wi-Fi";
    }
    return "";
}

int LocalUtcOffsetSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff counts seconds east of UTC and includes daylight saving time in force now.
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace

PelloreBI& PelloreBI::Instance() {
    return Engine::World::Current().Service<PelloreBI>();
}

PelloreBI::PelloreBI(Engine::World& world)
    : APIURL(PelloreBIConfig::Get().APIURL),
      APPID(PelloreBIConfig::Get().APPID),
      APPKey(PelloreBIConfig::Get().APPKey),
      UnixMillisecondsClock([] { return DateTime::GetTimeStamp(); }),
      UtcOffsetSeconds(LocalUtcOffsetSeconds),
      _world(&world) {}

SDKContext& PelloreBI::SDK() const {
    // Connect has to come first; the assert checks this only in builds without NDEBUG.
    assert(_sdk != nullptr && "PelloreBI is used before it was connected to the SDK");
    return *_sdk;
}

void PelloreBI::Init() {
    using OrventFramework::FrameworkEvent;
    // Clearing first leaves a repeated Init with one set of subscriptions, not two.
    _subscriptions.clear();
    _subscriptions.push_back(FrameworkEvent::MonoApplicationQuit.Subscribe([this] { Flash(); }));
    _subscriptions.push_back(FrameworkEvent::MonoApplicationPause.Subscribe([this](bool paused) {
        if (paused) {
            Flash();
        }
    }));
    _subscriptions.push_back(FrameworkEvent::MonoUpdate.Subscribe([this] { Update(); }));
    _subscriptions.push_back(SDKEvent::WeChatHide.Subscribe([this] { Flash(); }));
    // On a first run this sends at once, so the SDK must be connected before Init.
    TrackInstall(1, 1);
}

void PelloreBI::Update() {
    _curTime += _world->Time().deltaTime;
    // The timer restarts from zero and does not carry the surplus over. A Flash from elsewhere
    // leaves it running, so a timed upload may follow shortly after.
    if (_curTime >= static_cast<float>(ReportInterval)) {
        Flash();
        _curTime = 0.0f;
    }
}

void PelloreBI::TrackInstall(int level, int episode) {
    Engine::PreferencesStore& preferences = _world->Preferences();
    // The stored flag limits the install event to one per preferences store.
    if (preferences.GetInt(InstallKey, 0) == 1) {
        return;
    }
    const DeviceFacts facts = CurrentDeviceFacts().Facts();
    const Engine::ScreenInfo& screen = _world->Screen();
    StringDictionary props;
    props["$device_name"] = facts.deviceName;
    props["$device_model"] = facts.deviceModel;
    props["$cpu_type"] = facts.processorType;
    props["$memory"] = std::to_string(facts.systemMemoryMegabytes);
    props["$gpu_name"] = facts.graphicsDeviceName;
    props["$gpu_memory"] = std::to_string(facts.graphicsMemoryMegabytes);
    props["$gpu_type"] = facts.graphicsDeviceType;
    props["$gpu_version"] = facts.graphicsDeviceVersion;
    props["$screen_width"] = std::to_string(screen.width);
    props["$screen_height"] = std::to_string(screen.height);
    SendEvent(UpDataType::install, props, level, episode);
    // Sent at once, without waiting for a full batch or the timer.
    Flash();
    // Set after the event was handed over; the outcome of the upload is not consulted here.
    preferences.SetInt(InstallKey, 1);
}

void PelloreBI::TrackLogin(OrventFramework::SystemLanguage systemLanguage, int level, int episode) {
    const DeviceFacts facts = CurrentDeviceFacts().Facts();
    StringDictionary props;
    props["$os"] = facts.operatingSystemFamily;
    props["$os_version"] = facts.operatingSystem;
    props["$language"] = std::string(OrventFramework::SystemLanguageName(systemLanguage));
    props["$sys_language"] =
        std::string(OrventFramework::SystemLanguageName(OrventFramework::DesktopSystemLanguage()));
    SendEvent(UpDataType::login, props, level, episode);
    Flash();
}

void PelloreBI::SendEvent(const std::string& action, const std::optional<StringDictionary>& props, int level,
                          int episode) {
    DeviceFactsProvider& device = CurrentDeviceFacts();
    Json event = Json::object();
    event["$action"] = action;
    event["$time"] = UnixMillisecondsClock();
    // The number starts at 1 and wraps: 999999 is followed by 0.
    event["$seq"] = _seq % kSequenceModulus;
    ++_seq;
    event["$network_type"] = NetworkTypeText(device.Reachability());
    event["$app_version"] = device.Facts().applicationVersion;
    event["$conf_version"] = 0;
    if (props) {
        event["$props"] = *props;
    }
    if (level != -1) {
        event["level"] = level;
    }
    if (episode != -1) {
        event["episode"] = episode;
    }
    _eventList.push_back(std::move(event));
    TrimQueue();
    // A requeued batch can carry the queue past the limit in one step, 10 waiting and 25 returned
    // making 35, so the test is not for equality.
    if (static_cast<int>(_eventList.size()) >= MaxDataCount) {
        Flash();
    }
}

void PelloreBI::Flash() {
    if (_eventList.empty()) {
        return;
    }
    // The queue is emptied before the upload starts, so events recorded or requeued from here on
    // go into a fresh list and are not sent twice.
    Send(std::exchange(_eventList, {}));
}

void PelloreBI::Send(std::vector<Json> batch) {
    Json body = Json::object();
    // The player is the one known when the batch is sent, not when its events were recorded.
    body["$uid"] = SDK().GetOpenId();
    body["$client"] = CurrentDeviceFacts().Facts().deviceName;
    body["$timezone"] = TimeZoneText(UtcOffsetSeconds());
    // Copied, because the failure callback below needs the batch itself to requeue it.
    body["$events"] = batch;
    // Serialised once: the signature has to cover exactly the text that is posted.
    const std::string text = body.dump(-1, ' ', false, Json::error_handler_t::replace);
    OrventFramework::HttpHeaders headers;
    headers["Content-Type"] = "application/json";
    headers["sign"] = OrventFramework::Utility::Ecryption::MD5HashString(text + APPKey);
    // The failure callback works on `this`, so the service has to outlive its uploads.
    OrventFramework::HttpManager::Instance().PostReportingStatus(
        APIURL + "/v1/track/" + APPID, text,
        [](const std::string& answer) { Debug::Log("PelloreBI.Send.suc " + Net::QuoteAnswer(answer)); },
        [this, batch = std::move(batch)](long status, const std::string& answer) mutable {
            // Only 400 to 499 drops the batch; any other failure, such as a 503, goes on to the
            // requeue.
            if (status >= 400 && status < 500) {
                Debug::LogWarning("PelloreBI.Send.refused " + std::to_string(status) + ": " +
                                  std::to_string(batch.size()) + " events dropped; " +
                                  Net::QuoteAnswer(answer));
                return;
            }
            // Leaves the captured batch empty, so running the callback again would requeue
            // nothing.
            Requeue(std::exchange(batch, {}));
        },
        std::move(headers), UploadAttempts);
}

// Returned events keep their "$time" and "$seq", so the order in the queue can differ from the
// order of recording. Nothing is sent from here; the next event or timer tick does that.
void PelloreBI::Requeue(std::vector<Json> batch) {
    _eventList.insert(_eventList.end(), std::make_move_iterator(batch.begin()),
                      std::make_move_iterator(batch.end()));
    TrimQueue();
}

void PelloreBI::TrimQueue() {
    if (_eventList.size() <= MaxQueuedEvents) {
        return;
    }
    // With 1005 events waiting the excess is 5, and the first five are erased.
    const auto excess = static_cast<std::ptrdiff_t>(_eventList.size() - MaxQueuedEvents);
    _eventList.erase(_eventList.begin(), _eventList.begin() + excess);
    Debug::LogWarning("PelloreBI.queue full: " + std::to_string(excess) + " events dropped from its front");
}

std::string PelloreBI::TimeZoneText(int utcOffsetSeconds) {
    // Division truncates toward zero, so part hours are lost: 19800 seconds give 5 and "+05",
    // -12600 give -3 and "+-03", and -1800 give 0 and "+00".
    const int hours = utcOffsetSeconds / 3600;
    const int magnitude = hours < 0 ? -hours : hours;
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) {
        digits.insert(0, 2 - digits.size(), '0');
    }
    return std::string("+") + (hours < 0 ? "-" : "") + digits;
}

}  // namespace OrventSDK
