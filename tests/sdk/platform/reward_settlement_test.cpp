/*
 * Drives one rewarded request at a time through RewardSettlement and checks that it ends in a
 * single callback followed by a single RewardClose event. The callbacks and the event subscription
 * write to one shared journal, so comparing that vector shows both what ran and in which order. A
 * request can be settled by its id, settled as whatever is in flight, or left to time out, which
 * happens when a test advances the world.
 */
#include "sdk/platform/base/reward_settlement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "services/vocabulary/sdk_event.h"
#include "support/log_capture.h"

namespace OrventSDK {
namespace {

// Requests named by letter; the journal shows which callback ran and each RewardClose.
class RewardSettlementTest : public testing::Test {
  protected:
    RewardSettlementTest() {
        closed = SDKEvent::RewardClose.Subscribe(
            [this](bool earned) { journal.push_back(earned ? "close:true" : "close:false"); });
    }

    // Hands over the scheduler of the world, so AdvanceSeconds can reach the time-out. An empty
    // result means the request was refused, and its fail callback has already run by then.
    std::optional<RewardSettlement::RequestId> Open(const std::string& name) {
        return settlement.Open([this, name] { journal.push_back("suc:" + name); },
                               [this, name] { journal.push_back("fail:" + name); }, world.GetScheduler(),
                               owner);
    }

    Engine::World world;
    std::shared_ptr<Engine::LifeToken> owner = std::make_shared<Engine::LifeToken>();
    RewardSettlement settlement;
    std::vector<std::string> journal;
    // Declared last and so destroyed first, while the journal its callback writes to still exists.
    Engine::Subscription closed;
};

TEST_F(RewardSettlementTest, ARequestWhileOneIsInFlightIsRefusedAndTheFirstIsPaidOnce) {
    TestSupport::LogCapture log;
    const auto first = Open("a");
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(Open("b").has_value());
    EXPECT_EQ(journal, (std::vector<std::string>{"fail:b", "close:false"}));
    EXPECT_TRUE(log.Contains("OVSDK.ShowReward fail, rewarded request 1 is in flight"));

    journal.clear();
    // Each further settling returns false and adds nothing to the journal, even one that carries
    // the right id and the opposite outcome.
    EXPECT_TRUE(settlement.SettleInFlight(true, "shell"));
    EXPECT_FALSE(settlement.SettleInFlight(true, "shell"));
    EXPECT_FALSE(settlement.Settle(*first, false, "shell"));
    EXPECT_EQ(journal, (std::vector<std::string>{"suc:a", "close:true"}));
    EXPECT_TRUE(settlement.Earned());
    EXPECT_TRUE(log.Contains("OVSDK.shell.ignored = no rewarded request in flight"));
    EXPECT_TRUE(log.Contains("OVSDK.shell.ignored = rewarded request 1 is not in flight"));
}

TEST_F(RewardSettlementTest, ATimedOutRequestFailsAndNoLaterAnswerPaysIt) {
    TestSupport::LogCapture log;
    const auto first = Open("a");
    // The limit is 60 s: 59.5 s leaves the request open, and one more second, 60.5 s in all, ends
    // it.
    world.AdvanceSeconds(RewardSettlement::AnswerTimeoutSeconds - 0.5f);
    EXPECT_TRUE(journal.empty());
    world.AdvanceSeconds(1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"fail:a", "close:false"}));
    EXPECT_TRUE(log.Contains("OVSDK.ShowReward.timeout = no answer to rewarded request 1 in 60 s"));

    // The late answer of the first request finds the second in flight and leaves it alone.
    journal.clear();
    const auto second = Open("b");
    EXPECT_FALSE(settlement.Settle(*first, true, "late"));
    EXPECT_TRUE(settlement.InFlight());
    EXPECT_TRUE(settlement.Settle(*second, true, "box"));
    world.AdvanceSeconds(RewardSettlement::AnswerTimeoutSeconds + 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"suc:b", "close:true"}))
        << "a settled request has no time-out";
}

TEST_F(RewardSettlementTest, ACallbackMayAskForTheNextAdvertAndAGoneOwnerStopsTheTimeOut) {
    std::optional<RewardSettlement::RequestId> next;
    settlement.Open([&] { next = Open("b"); }, nullptr, world.GetScheduler(), owner);
    settlement.SettleInFlight(true, "shell");
    EXPECT_TRUE(next.has_value()) << "the settled request is out of the way before its callback runs";
    EXPECT_EQ(journal, (std::vector<std::string>{"close:true"}));

    // Request b is still in flight here. With a live owner, the 61 s below would add fail:b and
    // close:false to the journal.
    owner->alive = false;
    owner.reset();
    world.AdvanceSeconds(RewardSettlement::AnswerTimeoutSeconds + 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"close:true"}));
}

}  // namespace
}  // namespace OrventSDK
