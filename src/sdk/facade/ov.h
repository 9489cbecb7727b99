#pragma once

namespace OrventSDK {

class ArchivesManager;
class OVFileBase;
class OVSDKBase;
class OVSDKManager;
class StoragerManager;

// One short way to every SDK service.
class OV final {
  public:
    OV() = delete;

    static void Init();
    static OVSDKManager& API();
    // The platform adapter; only valid once Init attached it.
    static OVSDKBase& SDK();
    static OVFileBase& File();
    static StoragerManager& Storager();
    static ArchivesManager& Archives();
};

}  // namespace OrventSDK
