/*
 * Tests the real-name dialog from its local input checks to the server's verdict. Most tests type
 * a name and an id through the input path, press Confirm and wait for the exchange to end, then
 * look at the last toast, the stored flag and whether the dialog is still open. The dev server
 * either judges the identity itself or returns a body set by the test. Throughout, the name and
 * the id must not turn up in the log, and after a success not in the data directory either.
 */
#include "sdk/compliance/real_name_panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/dialogs/dialog_manager.h"
#include "platform/engine/input.h"
#include "platform/engine/ui/text_input.h"
#include "sdk/compliance/compliance_fixture.h"
#include "sdk/compliance/compliance_paths.h"
#include "sdk/facade/ov_sdk_manager.h"
#include "services/storage_archive/storager_manager.h"
#include "support/log_capture.h"

namespace OrventSDK::ComplianceTest {
namespace {

using DevServer::Fault;

const std::string CheckPath = CompliancePaths::AuthenticationPath;
// One of the identities the dev server accepts.
const std::string AdultName = "测试成人";
// Has 18 characters, a length the panel's own check lets through, so the verdict is left to the
// server.
const std::string AdultId = "110101199003074477";

// Puts the given text in place of the server's answer, so a test decides exactly what the panel
// has to parse.
Fault BodyFault(std::string body) {
    Fault fault;
    fault.kind = Fault::Kind::Body;
    fault.body = std::move(body);
    return fault;
}

class RealNamePanelTest : public ComplianceTest {
  protected:
    // Types into both fields and presses Confirm, all through the input path, and waits for the answer.
    void Submit(RealNamePanel& panel, const std::string& name, const std::string& id) {
        for (const auto& [field, text] : {std::pair{"NameInput", name}, std::pair{"IDCardInput", id}}) {
            // The tap moves the focus to the field before the text is pushed, and the frame after
            // it lets that field take the text before the next tap moves the focus on.
            TapChild(panel, field);
            GetWorld().GetInput().PushText(text);
            GetWorld().AdvanceFrames(1);
        }
        TapChild(panel, "ConfirmBtn");
        RunUntilIdle();
    }

    // Every line counts, the HTTP client's record of the exchange too: a server may echo the input.
    static bool LogMentions(const TestSupport::LogCapture& log, const std::string& name,
                            const std::string& id) {
        // A hit on either value is enough. Both must be non-empty, because an empty string is
        // found in every line and would make the result true.
        for (const auto& line : log.Lines()) {
            if (line.text.find(name) != std::string::npos || line.text.find(id) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(RealNamePanelTest, LocalChecksRefuseWithoutAsking) {
    struct Case {
        std::string name;
        std::string id;
        const char* key;
        const char* line;
    };
    // Lengths 17 and 19 lie on either side of the accepted 18, and an empty id is refused with the
    // same message. Each refusal leaves the dialog open, so all the cases share one panel.
    const Case cases[] = {
        {"", AdultId, "sdk_name_cant_null", "RealNamePanel.OnConfirmBtnClick.name is null"},
        {"张三", "", "sdk_idcard_cant_null", "RealNamePanel.OnConfirmBtnClick.id is invalid"},
        {"张三", std::string(17, '1'), "sdk_idcard_cant_null",
         "RealNamePanel.OnConfirmBtnClick.id is invalid"},
        {"张三", std::string(19, '1'), "sdk_idcard_cant_null",
         "RealNamePanel.OnConfirmBtnClick.id is invalid"},
    };
    auto& panel = Open<RealNamePanel>(CompliancePaths::RealName());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "/" + c.id);
        TestSupport::LogCapture log;
        panel.NameInput()->SetText(c.name);
        panel.IDCardInput()->SetText(c.id);
        panel.OnConfirmBtnClick();
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(Toasts().back(), Text(c.key));
    }
    // Gives a request that was sent by mistake time to reach the server, so that the count of 0
    // means something.
    RunUntilIdle();
    EXPECT_EQ(Server().RequestCount(CheckPath), 0);
    EXPECT_TRUE(OrventFramework::DialogManager::Instance().HasDialog(CompliancePaths::RealName()));
}

TEST_F(RealNamePanelTest, AcceptedIdentityIsStoredAndClosesTheDialogWithNoTraceOfIt) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "varnex-real-name-accepted";
    // Files left by an earlier run would be searched too, so the directory starts out empty.
    std::filesystem::remove_all(data);
    ResetWorld({.dataDirectory = data});
    // The reset has replaced the world that SetUp equipped, so codec, templates and adapter are
    // needed again.
    Prepare();
    // Capturing starts before the dialog is shown, so the log covers the whole flow and not only
    // the exchange.
    TestSupport::LogCapture log;
    int finished = 0;
    OVSDKManager::Instance().ShowRealName([&finished] { ++finished; });
    GetWorld().AdvanceSeconds(0.5f);
    auto& panel = dynamic_cast<RealNamePanel&>(
        *OrventFramework::DialogManager::Instance().Dialogs().at(CompliancePaths::RealName()));
    Submit(panel, AdultName, AdultId);
    EXPECT_EQ(Toasts().back(), Text("sdk_auth_suc"));
    GetWorld().AdvanceSeconds(0.5f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(StoredInt(StoragerManager::ov_isVerified), 1);
    EXPECT_FALSE(LogMentions(log, AdultName, AdultId));
    EXPECT_FALSE(log.Contains(R"("pi")")) << "nor the answer's personal identifier";
    // Reads each file under the data directory as raw bytes, so the name or the id would be found
    // whatever file it had been written to.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        EXPECT_EQ(bytes.find(AdultId), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find(AdultName), std::string::npos) << entry.path();
    }
    // The world is moved off the directory before the directory is deleted.
    ResetWorld();
    std::filesystem::remove_all(data);
}

TEST_F(RealNamePanelTest, RefusalsShowTheirReasonAndKeepTheDialogOpen) {
    struct Case {
        const char* what;
        std::string name;
        std::string id;
        // Without a value the dev server judges the identity itself; with one, its answer is
        // replaced.
        std::optional<Fault> fault;
        std::string toast;
    };
    // A code of 200 alone does not count as success: without data, or with data that is a string,
    // the message is shown as a refusal. An answer with no usable message gives the unknown error
    // text. In the last case the server's message repeats the id, and the toast shows "***" in its
    // place.
    const Case cases[] = {
        // Any 15 characters go out; the server does not know this one.
        {"unknown identity", "Test Person", "11010190030744X", std::nullopt, "身份信息未通过验证"},
        // Length counts characters, not bytes: the server refuses the 54 bytes itself.
        {"wide characters", "张三", std::string("一二三四五六七八九十一二三四五六七八"), std::nullopt,
         Text("sdk_unknown_error")},
        {"success without data", AdultName, AdultId, BodyFault(R"({"msg":"no data","code":200})"), "no data"},
        {"data of the wrong type", AdultName, AdultId, BodyFault(R"({"msg":"odd","code":200,"data":"x"})"),
         "odd"},
        {"refusal without a reason", AdultName, AdultId, BodyFault(R"({"code":1001})"),
         Text("sdk_unknown_error")},
        {"not an object", AdultName, AdultId, BodyFault("[200]"), Text("sdk_unknown_error")},
        {"not JSON", AdultName, AdultId, BodyFault("<html>busy</html>"), Text("sdk_unknown_error")},
        {"echo of the input", AdultName, AdultId,
         BodyFault(R"({"msg":"证件号)" + AdultId + R"(无效","code":1003})"), "证件号***无效"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fault) {
            Server().Faults().Set(CheckPath, *c.fault);
        } else {
            // Removes any fault another case has set, so the result does not depend on the order
            // of the cases.
            Server().Faults().ClearAll();
        }
        TestSupport::LogCapture log;
        auto& panel = Open<RealNamePanel>(CompliancePaths::RealName());
        // The server's count runs on from case to case, so each one compares with the value just
        // before its own request. One more means that the panel asked once and did not repeat the
        // request by itself.
        const int before = Server().RequestCount(CheckPath);
        Submit(panel, c.name, c.id);
        EXPECT_EQ(Server().RequestCount(CheckPath), before + 1);
        EXPECT_EQ(Toasts().back(), c.toast);
        EXPECT_TRUE(log.Contains("RealNamePanel.AuthenticationRequest.error "));
        EXPECT_FALSE(LogMentions(log, c.name, c.id));
        EXPECT_TRUE(OrventFramework::DialogManager::Instance().HasDialog(CompliancePaths::RealName()));
        EXPECT_EQ(StoredInt(StoragerManager::ov_isVerified), 0);
        panel.Close(false);
        // The loading indicator of a failed exchange blocks taps until its limit.
        GetWorld().AdvanceSeconds(5.0f);
    }
}

TEST_F(RealNamePanelTest, TransportFailureIsAnUnknownErrorAndTheLoadingRunsOut) {
    Fault dropped;
    dropped.kind = Fault::Kind::Drop;
    Server().Faults().Set(CheckPath, dropped);
    TestSupport::LogCapture log;
    auto& panel = Open<RealNamePanel>(CompliancePaths::RealName());
    Submit(panel, AdultName, AdultId);
    EXPECT_EQ(Toasts().back(), Text("sdk_unknown_error"));
    EXPECT_TRUE(log.Contains("RealNamePanel.AuthenticationRequest.error "));
    EXPECT_FALSE(LogMentions(log, AdultName, AdultId));

    // A retry once the connection is back succeeds from the same dialog.
    Server().Faults().ClearAll();
    GetWorld().AdvanceSeconds(5.0f);
    // Only Confirm is pressed: the fields still hold the name and the id typed before the failure.
    TapChild(panel, "ConfirmBtn");
    RunUntilIdle();
    EXPECT_EQ(StoredInt(StoragerManager::ov_isVerified), 1);
}

}  // namespace
}  // namespace OrventSDK::ComplianceTest
