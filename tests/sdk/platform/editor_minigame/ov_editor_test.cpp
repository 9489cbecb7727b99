/*
 * Drives the advert facade through the editor adapter in a simulated world, where a rewarded or
 * interstitial request opens a message box that the test answers with a click. Callbacks and the
 * reward-close event append to one shared journal, so a comparison checks order as well as
 * outcome. The usual sequence is request, click, then 0.6 simulated seconds before the results are
 * read. Other tests check that one banner object is reused, and that the canned profile, invites
 * and picture saving answer before any frame passes.
 */
#include "sdk/platform/editor_minigame/ov_editor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/alerts/alert.h"
#include "framework/alerts/alert_ok.h"
#include "platform/engine/image_codec.h"
#include "platform/engine/rect_transform.h"
#include "sdk/facade/ov.h"
#include "sdk/facade/ov_sdk_manager.h"
#include "sdk/platform/editor_minigame/ov_file_base.h"
#include "services/vocabulary/sdk_config.h"
#include "services/vocabulary/sdk_event.h"
#include "support/test_folder.h"
#include "support/text_image_codec.h"

namespace OrventSDK {
namespace {

// The facade started on the simulation: adverts are message boxes the test answers.
class OVEditorTest : public testing::Test {
  protected:
    OVEditorTest() {
        // Set ahead of Init so that the facade picks the editor adapter, which the first test
        // confirms with a dynamic_cast.
        SDKConfig::Get().AddEditorComponent = true;
        world.Service<Engine::ImageCoding>().SetCodec(std::make_unique<TestSupport::TextImageCodec>());
        OV::Init();
        world.AdvanceFrames(2);
        closed = SDKEvent::RewardClose.Subscribe(
            [this](bool earned) { journal.push_back(earned ? "close:true" : "close:false"); });
    }

    // Advances two frames so the requested box can appear, then returns it. EXPECT_EQ only records
    // a wrong count and carries on, so with no box at(0) throws instead of returning a bad
    // reference.
    OrventFramework::AlertOK& OpenBox() {
        world.AdvanceFrames(2);
        auto boxes = world.FindComponents<OrventFramework::AlertOK>();
        EXPECT_EQ(boxes.size(), 1u);
        return *boxes.at(0);
    }

    std::vector<std::string> journal;
    // Must stay above the world, which takes its data directory from it: members are built in
    // declaration order and destroyed in reverse, so the folder outlives the world.
    TestSupport::TestFolder folder{"varnex-editor"};
    Engine::World world{{.dataDirectory = folder.Path()}};
    Engine::Subscription closed;
};

TEST_F(OVEditorTest, CancelledRewardRunsTheFacadeFailurePathThenRewardClose) {
    ASSERT_NE(dynamic_cast<OVEditor*>(OV::SDK()), nullptr);
    OV::API().ShowReward([this] { journal.push_back("suc"); },
                         [this] {
                             journal.push_back("fail");
                             // Runs inside the failure callback, so it proves that the alert
                             // already exists when the game hears of the failure.
                             EXPECT_FALSE(world.FindComponents<OrventFramework::Alert>().empty())
                                 << "toast first";
                         });
    OpenBox().OnCancelBtnClick();
    world.AdvanceSeconds(0.6f);
    EXPECT_EQ(journal, (std::vector<std::string>{"fail", "close:false"}));

    journal.clear();
    // A null failure callback is accepted here, since the box is confirmed and only the success
    // path runs.
    OV::API().ShowReward([this] { journal.push_back("suc"); }, nullptr);
    OpenBox().OnOkBtnClick();
    world.AdvanceSeconds(0.6f);
    EXPECT_EQ(journal, (std::vector<std::string>{"suc", "close:true"}));
}

// Each box answers for its own request: a second request while one is open is refused, and a box
// answered after its request timed out pays nothing.
TEST_F(OVEditorTest, OverlappingRequestsAreRefusedAndALateBoxPaysNothing) {
    const auto request = [this](const std::string& name) {
        OV::API().ShowReward([this, name] { journal.push_back("suc:" + name); },
                             [this, name] { journal.push_back("fail:" + name); });
    };
    request("1");
    request("2");
    // No frame has passed since the second request, so its refusal is synchronous. It also raises
    // the close event with false, while request 1 stays open and is still paid below.
    EXPECT_EQ(journal, (std::vector<std::string>{"fail:2", "close:false"}));
    OpenBox().OnOkBtnClick();
    world.AdvanceSeconds(0.6f);
    EXPECT_EQ(journal, (std::vector<std::string>{"fail:2", "close:false", "suc:1", "close:true"}));

    journal.clear();
    request("3");
    // The reference is taken before the time-out because the click has to land on the box of the
    // expired request.
    OrventFramework::AlertOK& late = OpenBox();
    // OpenBox has already used two frames, so this full time-out carries request 3 past its limit.
    // The later click must add neither "suc:3" nor a second close entry.
    world.AdvanceSeconds(RewardSettlement::AnswerTimeoutSeconds);
    late.OnOkBtnClick();
    world.AdvanceSeconds(0.6f);
    EXPECT_EQ(journal, (std::vector<std::string>{"fail:3", "close:false"}));
}

TEST_F(OVEditorTest, InterstitialCompletesWithTrueOnOk) {
    bool completed = false;
    int closes = 0;
    const auto intersClosed = SDKEvent::IntersClose.Subscribe([&] { ++closes; });
    OV::API().ShowIntersByFinish(
        3, [&](bool shown) { completed = shown; }, "");
    OpenBox().OnOkBtnClick();
    world.AdvanceSeconds(0.6f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(closes, 1);
}

TEST_F(OVEditorTest, TwoBannerRequestsShowOneBanner) {
    OV::API().ShowBanner({});
    OV::API().ShowBanner({});
    world.AdvanceFrames(1);
    Engine::GameObject* banner = world.Find("BannerImage");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetRectTransform()->Size().y, 300.0f);
    OV::API().HideBanner();
    // Hiding deactivates the object and does not destroy it, which is why the same pointer can be
    // compared after the next ShowBanner.
    EXPECT_FALSE(banner->ActiveSelf());
    OV::API().ShowBanner({});
    EXPECT_EQ(world.Find("BannerImage"), banner) << "shown again, not made again";
}

TEST_F(OVEditorTest, FakeProfileInvitesAndSavedPicture) {
    std::vector<DataStruct::InviteDataList> invitees;
    OV::SDK()->QueryInviteData([&](const std::vector<DataStruct::InviteDataList>& list) { invitees = list; });
    ASSERT_EQ(invitees.size(), 5u);
    // Names count from zero, so the fifth entry is "test4".
    EXPECT_EQ(invitees[4].nickName, "test4");
    std::string nickName;
    OV::SDK()->GetUserInfo([&](const DataStruct::UserInfo& info) { nickName = info.nickName.value_or(""); },
                           nullptr);
    EXPECT_EQ(nickName, "Test NickName");

    bool saved = false;
    OV::SDK()->SaveImageToAlbum(
        Engine::PixelImage{1, 1, {1, 2, 3, 4}}, [&] { saved = true; }, nullptr);
    EXPECT_TRUE(saved);
    const std::string root = OV::File().GetRootDirectory();
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        pictures += entry.path().filename().string().starts_with("test_") ? 1 : 0;
    }
    // At least one match is enough, so pictures already in the root do not fail the test.
    EXPECT_GE(pictures, 1);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace OrventSDK
