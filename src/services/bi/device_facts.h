#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace OrventSDK {

// How the device reaches the network, as the BI service tells the cases apart.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The device and the application as the BI events describe them.
struct DeviceFacts {
    // The application's version text; only the application knows it, so headless it is empty.
    std::string applicationVersion;
    std::string deviceName;
    std::string deviceModel;
    std::string processorType;
    int systemMemoryMegabytes = 0;
    std::string graphicsDeviceName;
    int graphicsMemoryMegabytes = 0;
    std::string graphicsDeviceType;
    std::string graphicsDeviceVersion;
    std::string operatingSystemFamily;
    std::string operatingSystem;
};

// Where the device facts come from. The services stay free of the windowing layer: the
// application installs a provider that knows the window and the graphics device at start-up;
// until then the headless one answers from the kernel's files.
class DeviceFactsProvider {
  public:
    virtual ~DeviceFactsProvider() = default;
    virtual DeviceFacts Facts() = 0;
    virtual NetworkReachability Reachability() = 0;
};

// Facts from /proc, /sys and uname; the graphics device is the null one.
class HeadlessDeviceFacts final : public DeviceFactsProvider {
  public:
    DeviceFacts Facts() override;
    // On a local network as soon as any interface but the loopback one is up.
    NetworkReachability Reachability() override;

  private:
    static DeviceFacts ReadFacts();
    static NetworkReachability ReadReachability();

    std::optional<NetworkReachability> _reachability;
    std::chrono::steady_clock::time_point _readAt;
};

// The provider in force; the headless one until SetDeviceFactsProvider installs another.
DeviceFactsProvider& CurrentDeviceFacts();
// Installs `provider` for the rest of the process; null brings the headless one back.
void SetDeviceFactsProvider(std::unique_ptr<DeviceFactsProvider> provider);

}  // namespace OrventSDK
