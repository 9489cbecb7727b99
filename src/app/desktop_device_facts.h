#pragma once

#include "services/bi/device_facts.h"

namespace Varnex {

// The device as the desktop build describes it to the BI service: the system's own facts, with
// memory and processor from SDL and the graphics interface the renderer uses.
class DesktopDeviceFacts final : public OrventSDK::DeviceFactsProvider {
  public:
    explicit DesktopDeviceFacts(bool headless) : _headless(headless) {}

    OrventSDK::DeviceFacts Facts() override;
    OrventSDK::NetworkReachability Reachability() override { return _system.Reachability(); }

  private:
    OrventSDK::HeadlessDeviceFacts _system;
    bool _headless;
};

}  // namespace Varnex
