#pragma once

namespace OrventFramework {
class Dialog;
}

namespace OrventSDK {

// The two answers the consent dialogs give. The first answer stands: a second press while the
// dialog shrinks away changes nothing.
class PrivacyConsent final {
  public:
    PrivacyConsent() = delete;

    // Stores the acceptance for good (it also travels with the cloud archive) and closes with OK.
    static void Accept(OrventFramework::Dialog& dialog);
    // Closes with Cancel; answers false when the dialog had already answered.
    static bool Decline(OrventFramework::Dialog& dialog);
    static bool IsAccepted();
};

}  // namespace OrventSDK
