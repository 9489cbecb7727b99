/*
 * Checks a parsed tracking batch from the outside in and stops at the first fault, so the caller
 * gets one reason or nothing. The batch's own fields are checked first, then its events in order,
 * each through the small type checks at the top. Nothing is stored or changed, and keys that no
 * check names are ignored.
 */
#include "publisher_devserver/tracking_batch.h"

#include <algorithm>
#include <cstdint>
#include <regex>

#include "publisher_devserver/whole_number.h"

namespace OrventSDK::DevServer {
namespace {

using Json = nlohmann::ordered_json;

// An empty text passes; a missing key or a null does not.
bool IsText(const Json& object, const char* key) {
    const auto value = object.find(key);
    return value != object.end() && value->is_string();
}

// A JSON integer (not text) that fits `T` and is not negative.
template <typename T>
bool IsCount(const Json& value) {
    // WholeNumber also reads decimal text, so the type is tested first: 5 passes, "5" does not.
    const auto number = value.is_number_integer() ? WholeNumber<T>(value) : std::nullopt;
    return number && *number >= 0;
}

// Absent passes, but a null does not. Negative numbers are allowed here, unlike in IsCount.
bool IsOptionalInt(const Json& event, const char* key) {
    const auto value = event.find(key);
    return value == event.end() || (value->is_number_integer() && WholeNumber<int>(*value));
}

bool IsTextObject(const Json& value) {
    return value.is_object() &&
           std::all_of(value.begin(), value.end(), [](const Json& member) { return member.is_string(); });
}

// The reason has no subject, because Refusal puts the event's index in front of it.
std::optional<std::string> EventRefusal(const Json& event) {
    if (!event.is_object()) {
        return "is not a JSON object";
    }
    // A missing key becomes null and so fails the type test, which must precede get, as get throws
    // on a non-text.
    const auto action = event.value("$action", Json());
    if (!action.is_string() || std::find(std::begin(TrackingBatch::Actions), std::end(TrackingBatch::Actions),
                                         action.get<std::string>()) == std::end(TrackingBatch::Actions)) {
        return "\"$action\" is not a known action";
    }
    if (!IsCount<std::int64_t>(event.value("$time", Json())) || !IsCount<int>(event.value("$seq", Json()))) {
        return "\"$time\" and \"$seq\" must be whole numbers from 0";
    }
    if (!IsText(event, "$network_type") || !IsText(event, "$app_version") ||
        !IsCount<int>(event.value("$conf_version", Json()))) {
        return "\"$network_type\", \"$app_version\" or \"$conf_version\" is missing or malformed";
    }
    if (event.contains("$props") && !IsTextObject(event["$props"])) {
        return "\"$props\" must be an object of texts";
    }
    if (!IsOptionalInt(event, "level") || !IsOptionalInt(event, "episode")) {
        return "\"level\" and \"episode\" must be whole numbers";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> TrackingBatch::Refusal(const Json& batch) {
    if (!batch.is_object()) {
        return "the batch is not a JSON object";
    }
    if (!IsText(batch, "$uid") || !IsText(batch, "$client")) {
        return "\"$uid\" and \"$client\" must be texts";
    }
    // The plus is required even before a minus: "+08" and "+-05" match, "-05" and "+8" do not.
    static const std::regex zone(R"(\+-?[0-9]{2,})");
    if (!IsText(batch, "$timezone") || !std::regex_match(batch["$timezone"].get<std::string>(), zone)) {
        return "\"$timezone\" must read like +08 or +-05";
    }
    const auto events = batch.value("$events", Json());
    if (!events.is_array() || events.empty()) {
        return "\"$events\" must be a non-empty array";
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Indexes count from 0, so a bad second event reads "event 1 ...".
        if (auto refusal = EventRefusal(events[i])) {
            return "event " + std::to_string(i) + " " + *refusal;
        }
    }
    return std::nullopt;
}

}  // namespace OrventSDK::DevServer
