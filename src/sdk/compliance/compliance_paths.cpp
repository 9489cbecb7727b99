/*
 * Works out dialog template paths and document addresses from the SDK and framework configuration.
 * Nothing is stored here: each call reads the configuration again, so a changed setting counts
 * from the next call.
 */
#include "sdk/compliance/compliance_paths.h"

#include "framework/bootstrap/framework_config.h"
#include "services/vocabulary/sdk_config.h"

namespace OrventSDK {

std::string CompliancePaths::Privacy() {
    // The configured path goes first, then the landscape and portrait built-ins; swapping the last
    // two would give each orientation the other's panel.
    return SDKDialogPaths::Choose(SDKConfig::Get().PrivacyPanel, SDKDialogPaths::PrivacyLS,
                                  SDKDialogPaths::PrivacyP);
}

std::string CompliancePaths::PrivacyConfirm() {
    return SDKDialogPaths::Choose(SDKConfig::Get().PrivacyConfirmPanel, SDKDialogPaths::PrivacyConfirmLS,
                                  SDKDialogPaths::PrivacyConfirmP);
}

std::string CompliancePaths::PrivacyDetail() {
    return SDKDialogPaths::Choose(SDKConfig::Get().PrivacyDetailPanel, SDKDialogPaths::PrivacyDetailLS,
                                  SDKDialogPaths::PrivacyDetailP);
}

std::string CompliancePaths::TermsDetail() {
    return SDKDialogPaths::Choose(SDKConfig::Get().TermsDetailPanel, SDKDialogPaths::TermsDetailLS,
                                  SDKDialogPaths::TermsDetailP);
}

std::string CompliancePaths::Age() {
    return SDKDialogPaths::Choose(SDKConfig::Get().AgePanel, SDKDialogPaths::AgeLS, SDKDialogPaths::AgeP);
}

std::string CompliancePaths::RealName() {
    return SDKDialogPaths::Choose(SDKConfig::Get().RealNamePanel, SDKDialogPaths::RealNameLS,
                                  SDKDialogPaths::RealNameP);
}

std::string CompliancePaths::PrivacyPolicyUrl() {
    const std::string& custom = SDKConfig::Get().CustomPrivacy;
    // A custom address is used whole, without the DocumentsUrl prefix.
    return custom.empty() ? DocumentsUrl() + "privacypolicy.txt" : custom;
}

std::string CompliancePaths::TermsPageUrl(int page) {
    // Page 2 gives "agreement_2.jpg"; the number is not checked against TermsPageCount.
    return DocumentsUrl() + "agreement_" + std::to_string(page) + ".jpg";
}

std::string CompliancePaths::DocumentsUrl() {
    // The parts are joined as they are, so DataUrl has to end with a slash and CompanyName must
    // already be fit for an address.
    return OrventFramework::FrameworkConfig::Get().DataUrl + "comm/company/" + SDKConfig::Get().CompanyName +
           "/app/src/main/assets/";
}

}  // namespace OrventSDK
