#include "sdk/facade/ov.h"

#include <cassert>

#include "sdk/facade/ov_sdk_manager.h"
#include "sdk/platform/base/ov_sdk_base.h"
#include "services/storage_archive/archives_manager.h"
#include "services/storage_archive/storager_manager.h"

namespace OrventSDK {

void OV::Init() {
    API().Init();
}

OVSDKManager& OV::API() {
    return OVSDKManager::Instance();
}

OVSDKBase& OV::SDK() {
    OVSDKBase* adapter = API().GetSDK();
    assert(adapter != nullptr && "the SDK adapter is used before OV::Init");
    return *adapter;
}

OVFileBase& OV::File() {
    return API().GetFile();
}

StoragerManager& OV::Storager() {
    return StoragerManager::Instance();
}

ArchivesManager& OV::Archives() {
    return ArchivesManager::Instance();
}

}  // namespace OrventSDK
