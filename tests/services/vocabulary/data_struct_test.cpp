/*
 * Parses JSON text into the DataStruct records with ParseRecord and turns records back into text
 * with WriteRecord. The tests build on each other's rules: an object always gives a record, keys
 * that cannot be used leave the field's default, and text that is no object gives an empty result.
 * The remaining tests pin the defaults, the written key order and a full round trip.
 */
#include "services/vocabulary/data_struct.h"

#include <gtest/gtest.h>

namespace OrventSDK {
namespace {

TEST(DataStructTest, LoginAnswerWithoutGameConfigParses) {
    // The "extra" object matches no field of the expected record and must not stop the parse.
    const auto answer = ParseRecord<DataStruct::LoginRepon>(
        R"({"code":200,"msg":"ok","data":{"archivesVersion":3,"userTag":"t1","extra":{"x":1}}})");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, 200);
    // ASSERT ends the test here when data is empty, so the dereferences below never touch an empty
    // optional.
    ASSERT_TRUE(answer->data);
    EXPECT_EQ(answer->data->archivesVersion, 3);
    EXPECT_EQ(answer->data->userTag, "t1");
    // A nested record whose key is absent stays empty; it is not filled with a default-built
    // GameConfig.
    EXPECT_FALSE(answer->data->gameConfig);
}

TEST(DataStructTest, AbsentNullAndMistypedKeysKeepTheirDefaults) {
    // One text covers null, a string where a number belongs, an absent key and an unknown key. The
    // string "1" is not converted, so ad_offer stays 0 and not 1.
    const auto config = ParseRecord<DataStruct::GameConfig>(
        R"({"isprotocol":null,"ad_offer":"1","refreshBannerTime":12,"spots":"1,2,1",
            "ad_interval":{"interval":20},"unknown":[1,2,3]})");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->isprotocol, 0);
    EXPECT_EQ(config->ad_offer, 0);
    EXPECT_EQ(config->refreshBannerTime, 12);
    EXPECT_EQ(config->spots, "1,2,1");
    EXPECT_FALSE(config->trackNum);
    EXPECT_FALSE(config->user_ad_rule);
    ASSERT_TRUE(config->ad_interval);
    EXPECT_EQ(config->ad_interval->interval, 20);
    // Defaults apply field by field inside nested records too: the object gives only interval, and
    // pause keeps 4.
    EXPECT_EQ(config->ad_interval->pause, 4);
    EXPECT_FALSE(config->ad_interval->rates);
}

TEST(DataStructTest, FreshRecordsCarryTheWireDefaults) {
    EXPECT_EQ(DataStruct::UserAdRule{}.new_user_ad_time, 24);
    EXPECT_EQ(DataStruct::SpotOnlineDetail{}.rate, 3);
    EXPECT_EQ(DataStruct::SpotOnlineDetail{}.index, 1);
    EXPECT_EQ(DataStruct::GameConfig{}.refreshBannerTime, 30);
}

TEST(DataStructTest, WritesCompactlyInDeclarationOrder) {
    DataStruct::AuthenticationCheckRespon answer;
    answer.code = 200;
    // msg is left unset on purpose: an empty optional is written as null, not left out.
    answer.data = DataStruct::AuthenticationCheckData{.authenticationStatus = 1, .isAdult = 1, .pi = "p"};
    EXPECT_EQ(WriteRecord(answer),
              R"({"msg":null,"code":200,"data":{"authenticationStatus":1,"isAdult":1,"pi":"p"}})");
}

TEST(DataStructTest, KeywordFieldUsesItsPlainKey) {
    const auto adverts = ParseRecord<DataStruct::ADConfig>(R"({"template":["a","b"]})");
    // The C++ field has a trailing underscore because template is a keyword; the JSON key has
    // none.
    ASSERT_TRUE(adverts && adverts->template_);
    EXPECT_EQ(adverts->template_->size(), 2u);
    EXPECT_NE(WriteRecord(*adverts).find(R"("template":["a","b"])"), std::string::npos);
}

TEST(DataStructTest, RoundTripKeepsNestedLists) {
    DataStruct::SpotOnlineData pacing;
    // The second element is all defaults, so its rate must come back as 3.
    pacing.rates = std::vector<DataStruct::SpotOnlineDetail>{{.rate = 2, .name = "pause", .index = 3}, {}};
    const auto back = ParseRecord<DataStruct::SpotOnlineData>(WriteRecord(pacing));
    ASSERT_TRUE(back && back->rates);
    ASSERT_EQ(back->rates->size(), 2u);
    EXPECT_EQ((*back->rates)[0].name, "pause");
    EXPECT_EQ((*back->rates)[1].rate, 3);
}

TEST(DataStructTest, TextThatIsNotAnObjectGivesNoRecord) {
    // Covers empty text, plain words, valid JSON that is an array or a number, and an object cut
    // off after its key.
    for (const char* text : {"", "not json", "[1,2]", "42", "{\"code\":"}) {
        EXPECT_FALSE(ParseRecord<DataStruct::LoginRepon>(text)) << text;
    }
}

}  // namespace
}  // namespace OrventSDK
