#pragma once

#include <string>

namespace OrventSDK {

// Where the compliance dialogs and documents are: each dialog's template (the configured one, else
// the built-in variant for the reference resolution's orientation) and the addresses of the
// privacy policy and the terms pages on the publisher's data service.
class CompliancePaths final {
  public:
    CompliancePaths() = delete;

    static constexpr int TermsPageCount = 3;

    static std::string Privacy();
    static std::string PrivacyConfirm();
    static std::string PrivacyDetail();
    static std::string TermsDetail();
    static std::string Age();
    static std::string RealName();

    // The configured custom address when there is one, else the company's policy document.
    static std::string PrivacyPolicyUrl();
    // Page `page` of the terms, from 1.
    static std::string TermsPageUrl(int page);

    static constexpr const char* AuthenticationPath = "app/antiAddiction/authenticationCheck";

  private:
    static std::string DocumentsUrl();
};

}  // namespace OrventSDK
