#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/multicast_event.h"
#include "platform/engine/world.h"
#include "services/analytics/analytics_vocabulary.h"
#include "services/context/sdk_context.h"
#include "services/vocabulary/data_struct.h"
#include "services/vocabulary/json_fields.h"
#include "services/web_client/http_manager.h"

namespace OrventSDK {

// Reports gameplay, economy, advert, share and custom events to the publisher's event service.
// Reports are fire-and-forget: one attempt each, answers only logged, nothing kept for a retry.
// Level records pair one start with one win or fail, so the time a level took comes from the
// client; generic events are queued and sent as a batch.
class DataAnalytics final : public Engine::WorldService {
  public:
    struct UpLoadingBackResultInfo {
        OptionalText msg;
        int code = 0;
    };

    struct ConsumeOutputContent {
        std::string goods;
        int num = 0;
        int balance = 0;
    };

    // One economy event; `pattern` travels in the "device" header, not in the body.
    struct ConsumeOutput {
        std::string action;
        std::optional<std::vector<ConsumeOutputContent>> content;
        std::string eventCode;
        ConsumeOutputEventType eventType = ConsumeOutputEventType::output;
        int level = 0;
        int rank = 0;
        std::string source;
        int status = 0;
        std::int64_t timeConsume = 0;
        std::string pattern;
    };

    struct CustomData {
        std::string action;
        int bundleId = 0;
        std::string bundleName;
        int dataVersion = 0;
        std::string eventCode;
        std::string eventName;
        std::string type;
        std::string pattern;
    };

    static constexpr const char* LevelRecordPath = "mini/events/levelRecord";
    static constexpr const char* AdRecordPath = "mini/events/adRecord";
    static constexpr const char* SharePath = "mini/events/shareEvents";
    static constexpr const char* InviteePath = "mini/events/saveInviteeData";
    static constexpr const char* ConsumeOutputPath = "app/events/consumeOutputEvents";
    static constexpr const char* CustomPath = "app/events/customEventsPro";
    static constexpr const char* BatchPath = "app/events/batchOutputConsumeRecord";

    static DataAnalytics& Instance();
    explicit DataAnalytics(Engine::World& world);

    void GameStart(int level, const std::string& mode = "normal");
    void GameWin(int level, const std::string& mode = "normal");
    void GameFail(int level, const std::string& mode = "normal", float progress = -1.0f);
    void GameRevive(int level, const std::string& mode = "normal", float progress = -1.0f);
    void SetLevelTrack(int level, const std::string& mode, int action, float progress);
    void SendAdEvent(AdEventAction action, AdEventType type, const std::string& advertId);
    void ShareEvent(const std::string& location, const std::string& type, ShareAction action,
                    const std::optional<std::string>& combineShareId = std::nullopt);
    void SaveInviteeData(const OrventFramework::HttpHeaders& header);
    // Sets the record's eventType before it is sent.
    void ConsumeOutputEvent(ConsumeOutput& consumeOutput, ConsumeOutputEventType eventType);
    void CustomEvent(const std::string& eventCode, const std::string& eventName,
                     const std::optional<std::string>& type = std::nullopt,
                     const std::optional<std::string>& action = std::nullopt,
                     const std::optional<std::string>& pattern = std::nullopt);
    void CustomEvent(const CustomData& customData);
    void SendCustomEvent(OrventFramework::StringDictionary dict, const std::string& pattern);
    // `dic` is a JSON object of any values; it is queued and sent with the next batch.
    void SendEvent(const std::string& eventName, Json dic);
    void Flash();
    bool CanConsumeOutputEvent();

    // Unix milliseconds for level times and advert records; replaceable so tests drive time.
    std::function<std::int64_t()> UnixMillisecondsClock;
    // The SDK whose player, game and level the reports describe; given before the first report.
    void Connect(SDKContext& sdk) { _sdk = &sdk; }

  private:
    SDKContext& SDK() const;
    // The standard headers with "device" carrying one extra value as a JSON text.
    OrventFramework::HttpHeaders HeadersWithDevice(const Json& device) const;
    void Send();

    SDKContext* _sdk = nullptr;
    std::vector<Json> _dataDicList;
    int _sendCount = 1;
    int _reviveTimes = 0;
    std::int64_t _gameStartTime = 0;
    std::vector<Engine::Subscription> _subscriptions;
};

OV_JSON_DECLARE(DataAnalytics::UpLoadingBackResultInfo)
OV_JSON_DECLARE(DataAnalytics::ConsumeOutputContent)

}  // namespace OrventSDK
