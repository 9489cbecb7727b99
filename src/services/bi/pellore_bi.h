#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/localisation/system_language.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/world.h"
#include "services/context/sdk_context.h"
#include "services/vocabulary/json_fields.h"
#include "services/web_client/http_manager.h"

namespace OrventSDK {

// The BI tracking uploader. Events are small JSON maps queued in memory and posted in signed
// batches: when 30 are waiting, every 60 s of game time, when the app is paused, quits or a
// mini-game host hides it. A batch that fails for want of an answer goes back behind the events
// recorded meanwhile; one the service refuses (a 4xx answer) would be refused again and is
// dropped. The queue holds at most MaxQueuedEvents, dropping those at its front beyond them, so an
// outage that lasts cannot fill the memory; it does not survive the process.
class PelloreBI final : public Engine::WorldService {
  public:
    struct UpDataType {
        static constexpr const char* install = "$install";
        static constexpr const char* login = "$login";
        static constexpr const char* damnit = "$damnit";
        static constexpr const char* setProfile = "$setProfile";
        static constexpr const char* setProfileOnce = "$$setProfileOnce";
        static constexpr const char* incProfile = "$incProfile";
    };

    static constexpr const char* InstallKey = "PelloreBI";
    static constexpr int MaxDataCount = 30;
    static constexpr int ReportInterval = 60;
    static constexpr int UploadAttempts = 5;
    static constexpr std::size_t MaxQueuedEvents = 1000;

    static PelloreBI& Instance();
    explicit PelloreBI(Engine::World& world);

    std::string APIURL;
    std::string APPID;
    std::string APPKey;

    void Init();
    void TrackInstall(int level, int episode);
    void TrackLogin(OrventFramework::SystemLanguage systemLanguage, int level, int episode);
    // A level or episode of -1 leaves its key out of the event.
    void SendEvent(const std::string& action, const std::optional<OrventFramework::StringDictionary>& props,
                   int level, int episode);
    void Flash();

    // "+" and the whole hours of a UTC offset, at least two digits: +08, +-05.
    static std::string TimeZoneText(int utcOffsetSeconds);

    // Unix milliseconds of "$time" and the local offset from UTC; replaceable so tests fix them.
    std::function<std::int64_t()> UnixMillisecondsClock;
    std::function<int()> UtcOffsetSeconds;
    // The SDK whose player the batches name; given before the first batch.
    void Connect(SDKContext& sdk) { _sdk = &sdk; }

  private:
    SDKContext& SDK() const;
    void Update();
    void Send(std::vector<Json> batch);
    void Requeue(std::vector<Json> batch);
    void TrimQueue();

    Engine::World* _world;
    SDKContext* _sdk = nullptr;
    std::vector<Json> _eventList;
    int _seq = 1;
    float _curTime = 0.0f;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace OrventSDK
