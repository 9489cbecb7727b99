#include "services/bi/device_facts.h"

#include <sys/utsname.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/process_state.h"

namespace OrventSDK {
namespace {

std::string FirstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The value of the first "key<spaces>: value" line of a /proc file, or empty.
std::string ProcValue(const char* path, std::string_view key) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(key)) {
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        const auto start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return {};
}

int MemoryMegabytes() {
    std::istringstream kilobytes(ProcValue("/proc/meminfo", "MemTotal"));
    long long value = 0;
    kilobytes >> value;
    return static_cast<int>(value / 1024);
}

std::unique_ptr<DeviceFactsProvider>& Installed() {
    static std::unique_ptr<DeviceFactsProvider> provider;
    return provider;
}

// The application installs its provider once per process; each test starts from the headless one.
const Engine::ProcessState::Registration kInstalledProvider("device facts provider",
                                                            [] { Installed().reset(); });

}  // namespace

// The machine does not change while the process runs, so its files are read once.
DeviceFacts HeadlessDeviceFacts::Facts() {
    static const DeviceFacts facts = ReadFacts();
    return facts;
}

DeviceFacts HeadlessDeviceFacts::ReadFacts() {
    DeviceFacts facts;
    utsname names{};
    if (uname(&names) == 0) {
        facts.deviceName = names.nodename;
        facts.operatingSystem = std::string(names.sysname) + " " + names.release + " " + names.version;
        facts.operatingSystemFamily = names.sysname;
    }
    facts.deviceModel = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (facts.deviceModel.empty()) {
        facts.deviceModel = "PC";
    }
    facts.processorType = ProcValue("/proc/cpuinfo", "model name");
    facts.systemMemoryMegabytes = MemoryMegabytes();
    facts.graphicsDeviceName = "Null Device";
    facts.graphicsDeviceType = "Null";
    facts.graphicsDeviceVersion = "NULL 1.0 [1.0]";
    return facts;
}

// Reading the interfaces takes several system calls, and every recorded event asks, so an answer
// is kept for a second: the network's state does not change faster than anyone could act on it.
NetworkReachability HeadlessDeviceFacts::Reachability() {
    const auto now = std::chrono::steady_clock::now();
    if (!_reachability || now - _readAt >= std::chrono::seconds(1)) {
        _reachability = ReadReachability();
        _readAt = now;
    }
    return *_reachability;
}

NetworkReachability HeadlessDeviceFacts::ReadReachability() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", error)) {
        if (entry.path().filename() != "lo" && FirstLine(entry.path() / "operstate") == "up") {
            return NetworkReachability::ReachableViaLocalAreaNetwork;
        }
    }
    return NetworkReachability::NotReachable;
}

DeviceFactsProvider& CurrentDeviceFacts() {
    auto& provider = Installed();
    if (!provider) {
        provider = std::make_unique<HeadlessDeviceFacts>();
    }
    return *provider;
}

void SetDeviceFactsProvider(std::unique_ptr<DeviceFactsProvider> provider) {
    Installed() = std::move(provider);
}

}  // namespace OrventSDK
