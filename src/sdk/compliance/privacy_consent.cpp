/*
 * Writes the player's answer into the dialog and keeps an acceptance in storage as the integer 1,
 * the one value IsAccepted takes as consent.
 */
#include "sdk/compliance/privacy_consent.h"

#include "framework/dialogs/dialog.h"
#include "services/storage_archive/storager_manager.h"

namespace OrventSDK {

void PrivacyConsent::Accept(OrventFramework::Dialog& dialog) {
    // Tested before the write, so an OK press after a decline neither stores consent nor replaces
    // Cancel.
    if (dialog.IsClosing()) {
        return;
    }
    StoragerManager::Instance().SetInt(StoragerManager::ov_isPrivacy, 1);
    dialog.SetResult(OrventFramework::UIResult::OK);
    dialog.Close(true);
}

bool PrivacyConsent::Decline(OrventFramework::Dialog& dialog) {
    if (dialog.IsClosing()) {
        return false;
    }
    dialog.SetResult(OrventFramework::UIResult::Cancel);
    dialog.Close(true);
    return true;
}

bool PrivacyConsent::IsAccepted() {
    return StoragerManager::Instance().GetInt(StoragerManager::ov_isPrivacy) == 1;
}

}  // namespace OrventSDK
