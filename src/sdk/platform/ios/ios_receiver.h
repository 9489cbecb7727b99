#pragma once

#include <string>

#include "platform/engine/component.h"

namespace OrventSDK {
class OVSDKBase;
}

namespace OrventFramework {

// The iOS shell's way back into the game: it sends "SDKInitComplete" when its online
// configuration is ready, "CallRewardComplete" when a rewarded advert closes and
// "SaveImageToAlbumResult" when a photo-library save ends, each with one text, to the object
// carrying this component.
class iOSReceiver final : public Engine::Component {
  public:
    static constexpr const char* ObjectName = "iOSReceiverObj";

    explicit iOSReceiver(OrventSDK::OVSDKBase& adapter) : _adapter(&adapter) {}

    void SDKInitComplete(const std::string& message);
    void CallRewardComplete(const std::string& message);
    void SaveImageToAlbumResult(const std::string& message);

  protected:
    void Awake() override;

  private:
    void FailLogin(const std::string& message);

    OrventSDK::OVSDKBase* _adapter;
};

}  // namespace OrventFramework
