/*
 * Checks that milestone calls are forwarded as an operation name with text values, and only when
 * the configuration switch is on and a reporter has been set. A recording reporter copies what it
 * receives into the fixture's list, which the tests compare whole.
 */
#include "sdk/platform/editor_minigame/wechat_util.h"

#include <gtest/gtest.h>

#include <functional>

#include "sdk/config/platform_configs.h"

namespace OrventSDK {
namespace {

// One forwarded call. The defaulted equality compares the name and the values in order, which lets
// whole lists be compared.
struct Milestone {
    std::string operation;
    std::vector<std::string> values;
    friend bool operator==(const Milestone&, const Milestone&) = default;
};

class RecordingReporter final : public WeChatDataReporter {
  public:
    explicit RecordingReporter(std::vector<Milestone>& reports) : _reports(&reports) {}
    void Report(const std::string& operation, const std::vector<std::string>& values) override {
        _reports->push_back({operation, values});
    }

  private:
    // Not owned: it points at the fixture's list, because the reporter itself is handed over to
    // the utility.
    std::vector<Milestone>* _reports;
};

class WeChatUtilTest : public testing::Test {
  protected:
    Engine::World world;
    std::vector<Milestone> reports;
};

TEST_F(WeChatUtilTest, MilestonesReachTheServiceOnlyWhenSwitchedOnAndAHostSuppliesIt) {
    WeChatUtil& util = WeChatUtil::Instance();
    WeChatConfig::Get().IsOpenDnSDK = true;
    util.DnOnRegister();  // no host: goes nowhere

    util.SetReporter(std::make_unique<RecordingReporter>(reports));
    WeChatConfig::Get().IsOpenDnSDK = false;
    util.DnOnRegister();
    // Covers both half-enabled states: switched on without a reporter, then a reporter with the
    // switch off.
    EXPECT_TRUE(reports.empty());

    WeChatConfig::Get().IsOpenDnSDK = true;
    // Numbers arrive as decimal text, so level update (12, 400) becomes {"12", "400"}. The mall
    // and activity calls share one operation name and differ only in the value.
    const struct {
        std::function<void()> call;
        Milestone expected;
    } cases[] = {
        {[&] { util.DnSetOpenId("oid"); }, {"DnSetOpenId", {"oid"}}},
        {[&] { util.DnOnReActive(3); }, {"DnOnReActive", {"3"}}},
        {[&] { util.DnOnUpdateLevel(12, 400); }, {"DnOnUpdateLevel", {"12", "400"}}},
        {[&] { util.DnOnTutorialFinish(); }, {"DnOnTutorialFinish", {}}},
        {[&] { util.DnOnViewMall(); }, {"DnOnViewContent", {"Mall"}}},
        {[&] { util.DnOnViewActivity(); }, {"DnOnViewContent", {"Activity"}}},
    };
    for (const auto& c : cases) {
        reports.clear();
        c.call();
        // Comparing the whole list also fails if a call reports twice.
        EXPECT_EQ(reports, (std::vector<Milestone>{c.expected})) << c.expected.operation;
    }
}

}  // namespace
}  // namespace OrventSDK
