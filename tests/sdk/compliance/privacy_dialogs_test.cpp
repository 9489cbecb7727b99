/*
 * Exercises the consent flow, the privacy policy page and the terms pages against the local dev
 * server. Consent runs through the facade, and its outcome is read from the callback, the stored
 * flag and the adapter's count of quits. The policy and terms tests open a detail dialog, shape
 * the server's answers with delays and faults, and then compare text, pictures and sizes. Faults
 * and custom addresses are set before the dialog opens, because opening it starts the download,
 * and RunUntilIdle lets the answers arrive before the checks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "framework/bootstrap/framework_config.h"
#include "framework/dialogs/dialog_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/text.h"
#include "publisher_devserver/generated_picture.h"
#include "sdk/compliance/compliance_fixture.h"
#include "sdk/compliance/compliance_paths.h"
#include "sdk/compliance/png_size_codec.h"
#include "sdk/compliance/privacy_detail_p_panel.h"
#include "sdk/compliance/privacy_panel.h"
#include "sdk/compliance/terms_detail_panel.h"
#include "sdk/facade/ov_sdk_manager.h"
#include "services/storage_archive/storager_manager.h"
#include "services/vocabulary/sdk_config.h"
#include "support/log_capture.h"

namespace OrventSDK::ComplianceTest {
namespace {

using DevServer::Fault;
using OrventFramework::DialogManager;

// Serves both to look up how often the server was asked for the policy and to attach faults to
// that answer.
const std::string PolicyPath = "data/comm/company/orvent/app/src/main/assets/privacypolicy.txt";

// Pages count from 1, so PagePath(2) ends in "agreement_2.jpg".
std::string PagePath(int page) {
    return "data/comm/company/orvent/app/src/main/assets/agreement_" + std::to_string(page) + ".jpg";
}

// Sets the delay alone and leaves the other fields at their defaults, so the answer comes late but
// otherwise as usual.
Fault DelayOf(int milliseconds) {
    Fault fault;
    fault.delay = std::chrono::milliseconds(milliseconds);
    return fault;
}

class PrivacyDialogsTest : public ComplianceTest {
  protected:
    // Presses the consent answers in turn, each on the dialog then open, through the facade's flow.
    void Answer(const std::vector<const char*>& presses) {
        for (const char* button : presses) {
            // The wait before each press lets the previous dialog go and the next one finish
            // opening, so that exactly one is there to be tapped. The wait after the loop does the
            // same for the last answer.
            GetWorld().AdvanceSeconds(0.5f);
            const auto& dialogs = DialogManager::Instance().Dialogs();
            ASSERT_EQ(dialogs.size(), 1u) << "one consent dialog at a time";
            TapChild(*dialogs.begin()->second, button);
        }
        GetWorld().AdvanceSeconds(0.5f);
    }
};

TEST_F(PrivacyDialogsTest, ConsentAnswersEndInAcceptanceOrQuit) {
    struct Case {
        std::vector<const char*> presses;
        bool accepted;
        int stored;
        int quits;
    };
    // A first refusal is not final: CancelBtn leads to a second dialog, where OKBtn still accepts
    // and stores 1. Only CancelBtn on both reports false, leaves 0 stored and asks the adapter to
    // quit once.
    const Case cases[] = {
        {{"OKBtn"}, true, 1, 0},
        {{"CancelBtn", "OKBtn"}, true, 1, 0},
        {{"CancelBtn", "CancelBtn"}, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses.size());
        // Every case starts without a stored answer; the 1 written by an accepting case would
        // otherwise still be there when the last case expects 0.
        StoragerManager::Instance().DeleteKey(StoragerManager::ov_isPrivacy);
        adapter->quits = 0;
        std::vector<bool> results;
        OVSDKManager::Instance().ShowPrivacy([&results](bool accepted) { results.push_back(accepted); });
        Answer(c.presses);
        // Comparing the whole list also proves that the callback ran exactly once.
        EXPECT_EQ(results, std::vector<bool>{c.accepted});
        EXPECT_EQ(StoredInt(StoragerManager::ov_isPrivacy), c.stored);
        EXPECT_EQ(adapter->quits, c.quits);
        EXPECT_FALSE(DialogManager::Instance().HasDialog());
    }
}

TEST_F(PrivacyDialogsTest, EveryTemplateHasItsPartsInBothOrientations) {
    struct Case {
        // A function rather than a string, because the path depends on the orientation configured
        // at the moment of the call.
        std::string (*path)();
        std::vector<const char*> children;
    };
    const Case cases[] = {
        {CompliancePaths::Privacy, {"PrivacyBtn", "TermsBtn", "CancelBtn", "OKBtn"}},
        {CompliancePaths::PrivacyConfirm, {"CancelBtn", "OKBtn"}},
        {CompliancePaths::PrivacyDetail, {"OKBtn", "ScrollView", "ScrollView/Viewport/Content/ContentText"}},
        {CompliancePaths::TermsDetail, {"OKBtn", "ScrollView/Viewport/Content/Page3"}},
        {CompliancePaths::Age, {"CloseBtn", "ScrollView", "ScrollView/Viewport/Content/ContentText"}},
        {CompliancePaths::RealName, {"NameInput", "IDCardInput", "ConfirmBtn"}},
    };
    for (const Engine::Vector2 resolution :
         {Engine::Vector2(1920.0f, 1080.0f), Engine::Vector2(1080.0f, 1920.0f)}) {
        // Must be set before c.path() is called. A width of 1920 over a height of 1080 gives a
        // path with "LSPanel", the swapped values one with "PPanel".
        OrventFramework::FrameworkConfig::Get().ReferenceResolution = resolution;
        for (const Case& c : cases) {
            const std::string path = c.path();
            SCOPED_TRACE(path);
            EXPECT_NE(path.find(resolution.x > resolution.y ? "LSPanel" : "PPanel"), std::string::npos);
            OrventFramework::Dialog* dialog = DialogManager::Instance().Create(path, nullptr);
            ASSERT_NE(dialog, nullptr);
            for (const char* child : c.children) {
                EXPECT_NE(dialog->GetGameObject().FindChild(child), nullptr) << child;
            }
            // Each dialog is closed and given a frame to go before the next template is opened, so
            // the templates are looked at one at a time.
            dialog->Close(false);
            GetWorld().AdvanceFrames(1);
        }
    }
}

TEST_F(PrivacyDialogsTest, PolicyLinkOpensOnceOverTheConsent) {
    TestSupport::LogCapture log;
    OVSDKManager::Instance().ShowPrivacy(nullptr);
    GetWorld().AdvanceSeconds(0.5f);
    // The consent is the only dialog open at this point, so the first entry is the right one. The
    // cast to a reference throws if it is of another type.
    auto& consent = dynamic_cast<PrivacyPanel&>(*DialogManager::Instance().Dialogs().begin()->second);
    TapChild(consent, "PrivacyBtn");
    // The second press calls the handler directly, since the policy dialog now lies over the
    // consent.
    consent.OnPrivacyBtnClick();
    EXPECT_TRUE(log.Contains("Dialog already exists，path:" + CompliancePaths::PrivacyDetail()));
    // The two are the consent and a single policy dialog. Together with the one request counted
    // below, this shows that the refused second opening downloaded nothing.
    EXPECT_EQ(DialogManager::Instance().Dialogs().size(), 2u);
    RunUntilIdle();
    EXPECT_EQ(Server().RequestCount(PolicyPath), 1);
}

TEST_F(PrivacyDialogsTest, PolicyTextArrivesAndTheContentFitsItAfterAMoment) {
    // Opened without waiting, so the text's arrival is the last thing before the check.
    auto& panel = dynamic_cast<PrivacyDetailPPanel&>(
        *DialogManager::Instance().Create(CompliancePaths::PrivacyDetail(), nullptr));
    RunUntilIdle();
    Engine::Text& text = *panel.ContentText();
    EXPECT_NE(text.GetText().find("Privacy policy"), std::string::npos);
    Engine::RectTransform& content = *panel.ScrollView()->Content();
    EXPECT_EQ(content.Size().y, 0.0f) << "not fitted before the text has settled";
    GetWorld().AdvanceSeconds(0.15f);
    // Guards the comparisons that follow: with an empty text, equal heights would prove little.
    // The content ends 20 higher than the text, so a text 500 high gives 520.
    EXPECT_GT(text.PreferredHeight(), 100.0f);
    EXPECT_FLOAT_EQ(text.GetGameObject().GetRectTransform()->Size().y, text.PreferredHeight());
    EXPECT_FLOAT_EQ(content.Size().y, text.PreferredHeight() + 20.0f);
}

TEST_F(PrivacyDialogsTest, CustomPolicyAddressIsTheOnlyOneAsked) {
    const std::string custom = "data/comm/company/custom/app/src/main/assets/privacypolicy.txt";
    // The custom address points at the same dev server under another path, so the request counts
    // tell which of the two was asked. It has to be set before the panel opens.
    SDKConfig::Get().CustomPrivacy = Server().BaseUrl() + custom;
    auto& panel = Open<PrivacyDetailPPanel>(CompliancePaths::PrivacyDetail());
    RunUntilIdle();
    EXPECT_EQ(Server().RequestCount(custom), 1);
    EXPECT_EQ(Server().RequestCount(PolicyPath), 0);
    EXPECT_FALSE(panel.ContentText()->GetText().empty());
}

TEST_F(PrivacyDialogsTest, UnreadablePolicyLeavesThePageEmpty) {
    Fault notUtf8;
    notUtf8.kind = Fault::Kind::Body;
    // The byte 0xff cannot occur in UTF-8, and the closing 0xc3 starts a two-byte sequence that
    // never gets its second byte.
    notUtf8.body = "\xff\xfe policy \xc3";
    Fault serverError;
    serverError.kind = Fault::Kind::Status;
    Fault dropped;
    dropped.kind = Fault::Kind::Drop;
    for (const Fault& fault : {notUtf8, serverError, dropped}) {
        SCOPED_TRACE(static_cast<int>(fault.kind));
        Server().Faults().Set(PolicyPath, fault);
        auto& panel = Open<PrivacyDetailPPanel>(CompliancePaths::PrivacyDetail());
        RunUntilIdle();
        // Waits past the moment at which a readable policy would have been fitted, so a height of
        // 0 means that no fitting took place rather than that it was still to come.
        GetWorld().AdvanceSeconds(0.15f);
        EXPECT_EQ(panel.ContentText()->GetText(), "");
        EXPECT_EQ(panel.ScrollView()->Content()->Size().y, 0.0f);
        panel.Close(false);
        GetWorld().AdvanceFrames(1);
    }
}

TEST_F(PrivacyDialogsTest, PolicyDialogClosedBeforeItsTextArrivesIsLeftAlone) {
    Server().Faults().Set(PolicyPath, DelayOf(200));
    auto& panel = Open<PrivacyDetailPPanel>(CompliancePaths::PrivacyDetail());
    // The close must come while the server holds the answer back, not before it saw the request,
    // which a loaded machine can delay past the dialog's opening.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Each round advances the world by a sixtieth of a second and gives the server a millisecond
    // of real time. The deadline ends the loop after ten seconds even if no request ever arrives.
    while (Server().RequestCount(PolicyPath) == 0 && std::chrono::steady_clock::now() < deadline) {
        GetWorld().Tick(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    TapChild(panel, "OKBtn");
    GetWorld().AdvanceSeconds(0.5f);
    EXPECT_FALSE(DialogManager::Instance().HasDialog());
    // The held-back answer comes in now, with its dialog gone. The further 0.2 seconds let any
    // delayed fitting come due as well, and the count of 1 shows that nothing was asked again.
    RunUntilIdle();
    GetWorld().AdvanceSeconds(0.2f);
    EXPECT_EQ(Server().RequestCount(PolicyPath), 1);
}

class TermsTest : public PrivacyDialogsTest {
  protected:
    // Decodes the picture the dev server generates with the same codec the world uses, so the
    // expected pixels carry the same digest as a correct download.
    static Engine::PixelImage Page(int page) {
        return *PngSizeCodec().Decode(DevServer::GeneratedPicture::Page(page));
    }
    static Engine::RectTransform& Content(const TermsDetailPanel& panel) {
        return *panel.ScrollView()->Content();
    }
    // Children count from 0 and pages from 1, so page 1 is child 0.
    static const Engine::Image& Child(const TermsDetailPanel& panel, int index) {
        return *Content(panel).GetChild(index)->GetGameObject().GetComponent<Engine::Image>();
    }
};

TEST_F(TermsTest, PagesArrivingOutOfOrderLandInTheirOwnChildren) {
    // Page 3 first, then 1, then 2.
    Server().Faults().Set(PagePath(1), DelayOf(150));
    Server().Faults().Set(PagePath(2), DelayOf(300));
    auto& panel = Open<TermsDetailPanel>(CompliancePaths::TermsDetail());
    RunUntilIdle();
    float total = 0.0f;
    float top = 0.0f;
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const Engine::PixelImage expected = Page(page);
        const Engine::Image& child = Child(panel, page - 1);
        ASSERT_NE(child.GetSprite(), nullptr);
        // The first pixel holds the digest of the file, so equal pixels prove that this child got
        // its own page and not one that arrived earlier or later.
        EXPECT_EQ(child.GetSprite()->pixels->rgba, expected.rgba);
        const Engine::RectTransform& rect = *child.GetGameObject().GetRectTransform();
        EXPECT_EQ(rect.SizeDelta(),
                  Engine::Vector2(static_cast<float>(expected.width), static_cast<float>(expected.height)));
        // Each page starts where the ones above it end, and y falls going down. Pages 100, 200 and
        // 300 high would sit at 0, -100 and -300 in a content 600 high.
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, -top) << "stacked in page order";
        top += static_cast<float>(expected.height);
        total += static_cast<float>(expected.height);
    }
    EXPECT_FLOAT_EQ(Content(panel).Size().y, total);
}

TEST_F(TermsTest, UndecodablePageStaysEmptyAndTheOthersShow) {
    Fault garbage;
    garbage.kind = Fault::Kind::Garbage;
    Server().Faults().Set(PagePath(2), garbage);
    auto& panel = Open<TermsDetailPanel>(CompliancePaths::TermsDetail());
    RunUntilIdle();
    EXPECT_NE(Child(panel, 0).GetSprite(), nullptr);
    EXPECT_EQ(Child(panel, 1).GetSprite(), nullptr);
    EXPECT_NE(Child(panel, 2).GetSprite(), nullptr);
    // The failed page takes up no room: the height is the sum of pages 1 and 3 alone.
    EXPECT_FLOAT_EQ(Content(panel).Size().y, static_cast<float>(Page(1).height + Page(3).height));
}

TEST_F(TermsTest, TermsClosedBeforeThePagesArriveIsLeftAlone) {
    // All three answers are held back, so none should find the dialog still open.
    for (int page = 1; page <= 3; ++page) {
        Server().Faults().Set(PagePath(page), DelayOf(150));
    }
    auto& panel = Open<TermsDetailPanel>(CompliancePaths::TermsDetail());
    panel.Close(false);
    RunUntilIdle();
    // Two more frames give work queued by the late answers a chance to run before the check.
    GetWorld().AdvanceFrames(2);
    EXPECT_FALSE(DialogManager::Instance().HasDialog());
}

}  // namespace
}  // namespace OrventSDK::ComplianceTest
