#pragma once

namespace OrventSDK {

class ArchivesManager;
class DataAnalytics;
class GravityEngine;
class OVFileBase;
class OVSDKBase;
class OVSDKManager;
class PelloreBI;
class RankManager;
class StoragerManager;

// One short way to every SDK service. Its first use also brings up the facade, the event
// analytics, the SDK store and the cloud archive, so they hear the application's events from then on.
class OV final {
  public:
    OV() = delete;

    static void Init();
    static OVSDKManager& API();
    // The platform adapter, or null, with a log line, before Init attached it.
    static OVSDKBase* SDK();
    static OVFileBase& File();
    static DataAnalytics& Analytics();
    static StoragerManager& Storager();
    static ArchivesManager& Archives();
    static GravityEngine& Gravity();
    // Named after the service it returns, so the class is named in full here.
    static OrventSDK::PelloreBI& PelloreBI();
    static RankManager& Rank();

  private:
    static OVSDKManager& EnsureCoreServices();
};

}  // namespace OrventSDK
