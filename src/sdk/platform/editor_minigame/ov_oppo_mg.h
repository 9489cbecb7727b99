#pragma once

#include "sdk/platform/base/ov_sdk_base.h"

namespace OrventSDK {

// The OPPO mini-game adapter. The host's adverts and profile are not reached from this build, so
// every answer is the shared platform behaviour.
class OVOPPOMG final : public OVSDKBase {};

}  // namespace OrventSDK
