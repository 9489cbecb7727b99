/*
 * Saves a one-pixel picture with no host present and records which callback answers, first with a
 * codec that cannot encode it and then with one that can.
 */
#include "sdk/platform/editor_minigame/wechat_save_to_album.h"

#include <gtest/gtest.h>

#include "platform/engine/image_codec.h"
#include "support/text_image_codec.h"

namespace OrventSDK {
namespace {

TEST(WeChatSaveToAlbumTest, WithoutAHostNoCallbackRunsUnlessThePictureCannotBeEncoded) {
    Engine::World world;
    std::vector<std::string> answers;
    const auto save = [&answers] {
        WeChatSaveToAlbum::Instance().SaveImageToAlbum(
            Engine::PixelImage{1, 1, {1, 2, 3, 4}}, [&answers] { answers.push_back("suc"); },
            [&answers](const std::string& text) { answers.push_back("fail:" + text); });
    };

    // The engine's codec without the desktop runtime encodes nothing.
    save();
    // The encoding failure is reported before any frame passes.
    EXPECT_EQ(answers, (std::vector<std::string>{"fail:SaveToFile is error"}));

    answers.clear();
    world.Service<Engine::ImageCoding>().SetCodec(std::make_unique<TestSupport::TextImageCodec>());
    save();
    world.AdvanceSeconds(1.0f);
    // A full simulated second passes, so a delayed answer would show up too.
    EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace OrventSDK
