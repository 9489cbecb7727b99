/*
 * Gives static access to the SDK's services and brings the core ones up on the way. Each accessor
 * passes through EnsureCoreServices, so the facade, analytics, store and archive exist whichever
 * accessor is called first. A current world is needed before that, since OVSDKManager::Instance
 * looks itself up there.
 */
#include "sdk/facade/ov.h"

#include "framework/utility/debug.h"
#include "sdk/facade/ov_sdk_manager.h"
#include "services/analytics/data_analytics.h"
#include "services/bi/gravity_engine.h"
#include "services/bi/pellore_bi.h"
#include "services/rank/rank_manager.h"
#include "services/storage_archive/archives_manager.h"
#include "services/storage_archive/storager_manager.h"

namespace OrventSDK {
namespace {

// Every way to a service hands it the facade's context, so a service is connected to the SDK
// however it was first brought up.
template <class Service>
Service& Connected(Service& service) {
    // Runs again on each access, so a service's Connect has to bear being repeated.
    service.Connect(OVSDKManager::Instance().Context());
    return service;
}

}  // namespace

OVSDKManager& OV::EnsureCoreServices() {
    OVSDKManager& facade = OVSDKManager::Instance();
    Connected(DataAnalytics::Instance());
    // Called just to bring the two managers up; the returned references aren't needed.
    StoragerManager::Instance();
    ArchivesManager::Instance();
    return facade;
}

void OV::Init() {
    EnsureCoreServices().Init();
}

OVSDKManager& OV::API() {
    return EnsureCoreServices();
}

OVSDKBase* OV::SDK() {
    OVSDKBase* adapter = API().GetSDK();
    if (adapter == nullptr) {
        OrventFramework::Utility::Debug::LogSDK("OV.SDK fail, the SDK is not started");
    }
    return adapter;
}

OVFileBase& OV::File() {
    return API().GetFile();
}

DataAnalytics& OV::Analytics() {
    EnsureCoreServices();
    return Connected(DataAnalytics::Instance());
}

StoragerManager& OV::Storager() {
    EnsureCoreServices();
    return StoragerManager::Instance();
}

ArchivesManager& OV::Archives() {
    EnsureCoreServices();
    // Not passed through Connected: the archive gets its context from OVSDKManager::Init.
    return ArchivesManager::Instance();
}

GravityEngine& OV::Gravity() {
    EnsureCoreServices();
    return Connected(GravityEngine::Instance());
}

OrventSDK::PelloreBI& OV::PelloreBI() {
    EnsureCoreServices();
    return Connected(OrventSDK::PelloreBI::Instance());
}

RankManager& OV::Rank() {
    EnsureCoreServices();
    return Connected(RankManager::GetInstance());
}

}  // namespace OrventSDK
