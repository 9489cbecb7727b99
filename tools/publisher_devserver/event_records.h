#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace OrventSDK::DevServer {

// The records the event service keeps, by path, and what each must carry. Most are JSON objects of
// texts; share and invitee records travel in their headers with an empty body; the generic batch
// is an array of named events. Extra members are kept as the service does, so a client may add
// fields, but a listed one that is missing or malformed refuses the whole record.
class EventRecords final {
  public:
    EventRecords() = delete;

    static constexpr std::string_view LevelRecordPath = "mini/events/levelRecord";

    // Nothing when the service keeps the record; otherwise why it refuses it. `path` has no leading
    // slash; `headers` is the request's headers as a JSON object of texts.
    static std::optional<std::string> Refusal(std::string_view path, const std::string& body,
                                              const nlohmann::ordered_json& headers);
    static bool IsKnown(std::string_view path);
};

}  // namespace OrventSDK::DevServer
