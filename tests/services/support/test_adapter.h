#pragma once

#include <string>
#include <utility>

#include "sdk/platform/base/ov_sdk_base.h"

namespace TestSupport {

// A platform adapter with the archive switch in the test's hand and a fixed player identity, so two
// worlds can play the same player on two "devices".
class TestAdapter final : public OrventSDK::OVSDKBase {
  public:
    bool archive = true;
    std::string openId = "player-A";

    bool IsArchive() override { return archive; }
    std::string GetOpenId() override { return openId; }
};

}  // namespace TestSupport
