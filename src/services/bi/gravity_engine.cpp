/*
 * Passes the game's analytics calls to the client in _client. Init, SendEvent and both advert
 * reports first ask Gate, which asks IsOpen and logs a line when the answer is no; the profile and
 * super-property calls are handed on as they come. The decision is taken afresh at each gated call
 * and not stored.
 */
#include "services/bi/gravity_engine.h"

#include <array>

#include "framework/utility/debug.h"

namespace OrventSDK {
namespace {

constexpr const char* kAdShowEvent = "$AdShow";

}  // namespace

std::string_view Name(GEAdType value) {
    // The names stand in the order of the GEAdType values, since the value is the index:
    // interstitial is 3 and names[3] is "interstitial". A new kind needs its name at the same
    // position.
    static constexpr std::array<std::string_view, 7> names{
        "reward", "banner", "native", "interstitial", "video_feed", "video_begin", "splash"};
    // A value outside the table gives an empty view; a negative one converts to a huge index and
    // fails the same check.
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names[index] : std::string_view();
}

GravityEngine& GravityEngine::Instance() {
    return Engine::World::Current().Service<GravityEngine>();
}

// The client exists from construction on, and the forwarding methods dereference it unchecked, so
// SetClient must not be given null.
GravityEngine::GravityEngine(Engine::World& /*world*/)
    : _client(std::make_unique<RecordingGravityClient>()) {}

bool GravityEngine::IsOpen() const {
    const DataStruct::ClassAscribeto* ascribeto = _sdk != nullptr ? _sdk->GetAscribeto() : nullptr;
    // Once the online switch is present it decides alone: any value but 1 closes the service even
    // while IsOpenGravityEngine is true. A configuration that arrives later takes effect at the
    // next call.
    return ascribeto != nullptr ? ascribeto->isOpenGravity == 1 : IsOpenGravityEngine;
}

bool GravityEngine::Gate() const {
    if (IsOpen()) {
        return true;
    }
    OrventFramework::Utility::Debug::LogSDK("GravityEngine.Init.fail IsOpen = false");
    return false;
}

void GravityEngine::Init() {
    if (Gate()) {
        _client->Start("", IsDebug);
    }
}

void GravityEngine::SendEvent(const std::string& eventName, const Json& properties) {
    if (Gate()) {
        _client->Track(eventName, properties);
    }
}

void GravityEngine::SendAdShowEventWithMiniGame(GEAdType adType, const std::string& adUnitId,
                                                const Json& otherProperties) {
    if (!Gate()) {
        return;
    }
    Json properties{{"ad_type", Name(adType)}, {"ad_unit_id", adUnitId}};
    if (otherProperties.is_object()) {
        // The caller's keys win: an "ad_type" in otherProperties replaces the one set above. Null
        // or any other non-object adds nothing.
        properties.update(otherProperties);
    }
    _client->Track(kAdShowEvent, properties);
}

void GravityEngine::SendAdShowEventWithNativeGame(const std::string& adUnionType,
                                                  const std::string& adPlacementId,
                                                  const std::string& adSourceId, GEAdType adType,
                                                  const std::string& adnType, double ecpm) {
    if (!Gate()) {
        return;
    }
    _client->Track(kAdShowEvent, Json{{"ad_union_type", adUnionType},
                                      {"ad_placement_id", adPlacementId},
                                      {"ad_source_id", adSourceId},
                                      {"ad_type", Name(adType)},
                                      {"adn_type", adnType},
                                      {"ecpm", ecpm}});
}

void GravityEngine::Flush() {
    _client->Flush();
}
void GravityEngine::SetSuperProperties(const Json& superProperties) {
    _client->SetSuperProperties(superProperties);
}
void GravityEngine::ClearSuperProperties() {
    _client->ClearSuperProperties();
}
void GravityEngine::UnsetSuperProperty(const std::string& key) {
    _client->UnsetSuperProperty(key);
}
std::optional<Json> GravityEngine::GetSuperProperties() {
    return _client->GetSuperProperties();
}
void GravityEngine::UserAdd(const Json& properties) {
    _client->UserAdd(properties);
}
void GravityEngine::UserSetOnce(const Json& properties) {
    _client->UserSetOnce(properties);
}
void GravityEngine::UserUnset(const std::string& key) {
    _client->UserUnset({key});
}
void GravityEngine::UserUnset(const std::vector<std::string>& keys) {
    _client->UserUnset(keys);
}
void GravityEngine::UserDelete() {
    _client->UserDelete();
}
void GravityEngine::InitWeCHat() {
    _client->Start("WeChat", IsDebug);
}
void GravityEngine::InitTT() {
    _client->Start("TT", IsDebug);
}
void GravityEngine::InitAndroid() {
    _client->Start("Android", IsDebug);
}
void GravityEngine::InitiOS() {
    _client->Start("iOS", IsDebug);
}
void GravityEngine::InitKS() {
    _client->Start("KS", IsDebug);
}
void GravityEngine::InitHuaWei() {
    _client->Start("HuaWei", IsDebug);
}

}  // namespace OrventSDK
