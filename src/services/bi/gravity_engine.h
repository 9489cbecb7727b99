#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "services/bi/gravity_client.h"
#include "services/context/sdk_context.h"

namespace OrventSDK {

// The Gravity Engine wrapper: decides whether the service is on (the online configuration's
// attribution switch when there is one, else the local switch) and passes the game's calls on to
// the service client. Event reports and the start are gated by that decision; profile and
// super-property calls go straight through.
class GravityEngine final : public Engine::WorldService {
  public:
    static GravityEngine& Instance();
    explicit GravityEngine(Engine::World& world);

    bool IsOpenGravityEngine = true;
    bool IsDebug = false;

    bool IsOpen() const;
    void Init();
    void SendEvent(const std::string& eventName, const Json& properties);
    void SendAdShowEventWithMiniGame(GEAdType adType, const std::string& adUnitId,
                                     const Json& otherProperties);
    void SendAdShowEventWithNativeGame(const std::string& adUnionType, const std::string& adPlacementId,
                                       const std::string& adSourceId, GEAdType adType,
                                       const std::string& adnType, double ecpm);
    void Flush();
    void SetSuperProperties(const Json& superProperties);
    void ClearSuperProperties();
    void UnsetSuperProperty(const std::string& key);
    // Null unless the client answers.
    std::optional<Json> GetSuperProperties();
    void UserAdd(const Json& properties);
    void UserSetOnce(const Json& properties);
    void UserUnset(const std::string& key);
    void UserUnset(const std::vector<std::string>& keys);
    void UserDelete();
    void InitWeCHat();
    void InitTT();
    void InitAndroid();
    void InitiOS();
    void InitKS();
    void InitHuaWei();

    GravityClient& Client() { return *_client; }
    void SetClient(std::unique_ptr<GravityClient> client) { _client = std::move(client); }
    // The SDK whose online configuration holds the switch; without one the local switch decides.
    void Connect(SDKContext& sdk) { _sdk = &sdk; }

  private:
    // False, with the one log line of a closed switch, when the service is off.
    bool Gate() const;

    SDKContext* _sdk = nullptr;
    std::unique_ptr<GravityClient> _client;
};

std::string_view Name(GEAdType value);

}  // namespace OrventSDK
