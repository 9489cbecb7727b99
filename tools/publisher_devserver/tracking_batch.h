#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace OrventSDK::DevServer {

// A batch of the BI tracking service: the player ("$uid"), the device ("$client"), the time zone
// ("$timezone", "+08" or "+-05") and a non-empty list of events ("$events"). Each event names a
// known action, carries its time and sequence number, the network and app version texts, and
// optionally a property object of texts and a whole-number level and episode.
class TrackingBatch final {
  public:
    TrackingBatch() = delete;

    // Batches arrive on this path followed by the app's id.
    static constexpr std::string_view PathPrefix = "v1/track/";

    // The action names the service knows.
    static constexpr std::string_view Actions[] = {"$install",    "$login",           "$damnit",
                                                   "$setProfile", "$$setProfileOnce", "$incProfile"};

    // Nothing when the service keeps the batch; otherwise why it refuses it.
    static std::optional<std::string> Refusal(const nlohmann::ordered_json& batch);
};

}  // namespace OrventSDK::DevServer
