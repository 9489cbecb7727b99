/*
 * Turns each operation on the client into one line of text that is logged and kept in call order.
 * Record is where the lines are made, while the super properties are also held as a JSON object so
 * that GetSuperProperties can answer with them. They are not merged into the line of a tracked
 * event.
 */
#include "services/bi/gravity_client.h"

#include "framework/utility/debug.h"

namespace OrventSDK {
namespace {

// An indent of -1 keeps the text on one line; the replace handler substitutes invalid UTF-8, on
// which the default handler would throw.
std::string Compact(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void RecordingGravityClient::Record(std::string call) {
    // Logged before the move below takes the text away.
    OrventFramework::Utility::Debug::LogSDK("GravityEngine." + call);
    _calls.push_back(std::move(call));
}

void RecordingGravityClient::Start(const std::string& host, bool debug) {
    Record("Start " + host + (debug ? " debug" : ""));
}

void RecordingGravityClient::Track(const std::string& eventName, const Json& properties) {
    Record("Track " + eventName + " " + Compact(properties));
}

void RecordingGravityClient::Flush() {
    Record("Flush");
}

void RecordingGravityClient::SetSuperProperties(const Json& superProperties) {
    // update throws on a value that is not an object, so such a value is recorded but not merged.
    // Keys already held are overwritten and the others stay.
    if (superProperties.is_object()) {
        _superProperties.update(superProperties);
    }
    Record("SetSuperProperties " + Compact(superProperties));
}

void RecordingGravityClient::ClearSuperProperties() {
    _superProperties = Json::object();
    Record("ClearSuperProperties");
}

void RecordingGravityClient::UnsetSuperProperty(const std::string& key) {
    _superProperties.erase(key);
    Record("UnsetSuperProperty " + key);
}

std::optional<Json> RecordingGravityClient::GetSuperProperties() {
    return _superProperties;
}

void RecordingGravityClient::UserAdd(const Json& properties) {
    Record("UserAdd " + Compact(properties));
}

void RecordingGravityClient::UserSetOnce(const Json& properties) {
    Record("UserSetOnce " + Compact(properties));
}

void RecordingGravityClient::UserUnset(const std::vector<std::string>& keys) {
    Record("UserUnset " + Compact(Json(keys)));
}

void RecordingGravityClient::UserDelete() {
    Record("UserDelete");
}

}  // namespace OrventSDK
