#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/vocabulary/json_fields.h"

namespace OrventSDK {

// The advert kinds the Gravity Engine service tells apart.
enum class GEAdType { reward, banner, native, interstitial, video_feed, video_begin, splash };

// The Gravity Engine service's client as the wrapper drives it. No client of the outside service
// is linked into this build; the stand-in below keeps what it was handed, so the game and the tests
// can see which operations went through.
class GravityClient {
  public:
    virtual ~GravityClient() = default;

    // `host` names the per-host start ("WeChat", "TT", "Android", "iOS", "KS", "HuaWei"); empty is
    // the generic start.
    virtual void Start(const std::string& host, bool debug) = 0;
    virtual void Track(const std::string& eventName, const Json& properties) = 0;
    virtual void Flush() = 0;
    virtual void SetSuperProperties(const Json& superProperties) = 0;
    virtual void ClearSuperProperties() = 0;
    virtual void UnsetSuperProperty(const std::string& key) = 0;
    virtual std::optional<Json> GetSuperProperties() = 0;
    virtual void UserAdd(const Json& properties) = 0;
    virtual void UserSetOnce(const Json& properties) = 0;
    virtual void UserUnset(const std::vector<std::string>& keys) = 0;
    virtual void UserDelete() = 0;
};

// Records every call as one line ("Track $AdShow {...}") and logs it on the SDK channel; keeps the
// super properties so reading them back answers what was set.
class RecordingGravityClient final : public GravityClient {
  public:
    void Start(const std::string& host, bool debug) override;
    void Track(const std::string& eventName, const Json& properties) override;
    void Flush() override;
    void SetSuperProperties(const Json& superProperties) override;
    void ClearSuperProperties() override;
    void UnsetSuperProperty(const std::string& key) override;
    std::optional<Json> GetSuperProperties() override;
    void UserAdd(const Json& properties) override;
    void UserSetOnce(const Json& properties) override;
    void UserUnset(const std::vector<std::string>& keys) override;
    void UserDelete() override;

    const std::vector<std::string>& Calls() const { return _calls; }

  private:
    void Record(std::string call);

    std::vector<std::string> _calls;
    Json _superProperties = Json::object();
};

}  // namespace OrventSDK
