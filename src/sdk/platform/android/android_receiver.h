#pragma once

#include <string>

#include "platform/engine/component.h"
#include "services/vocabulary/data_struct.h"
#include "services/vocabulary/json_fields.h"

namespace OrventSDK {

class OVSDKBase;

// The shell's way back into the game: the Android shell sends "ReceiverResult" with a JSON text
// to the object carrying this component, for advert results, the asynchronous login and the
// phone's Back button.
class AndroidReceiver final : public Engine::Component {
  public:
    struct ReceiverData {
        int code = -1;
        int flag = -1;
        std::optional<DataStruct::LoginData> logindata;
    };

    static constexpr const char* ObjectName = "androidReceiverObj";

    explicit AndroidReceiver(OVSDKBase& adapter) : _adapter(&adapter) {}

    void ReceiverResult(const std::string& json);

  protected:
    void Awake() override;

  private:
    void OnReward(const ReceiverData& data) const;
    void OnBack();
    static void OnLoginSuccess(const ReceiverData& data);
    static void OnLoginFailure();

    OVSDKBase* _adapter;
};

OV_JSON_DECLARE(AndroidReceiver::ReceiverData)

}  // namespace OrventSDK
