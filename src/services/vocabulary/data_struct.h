/*
 * Holds the records for JSON documents as nested types, together with their conversion
 * declarations and two lookups. Most replies pair a code and a message with an optional data part,
 * and LoginData carries the game and ad configurations that GameConfigOf and AscribetoOf look
 * into. Optional members tell an absent part from an empty one, while plain members start from the
 * initializers given here. A new field needs its member here and its name in the list in
 * data_struct.cpp; a new record also needs an OV_JSON_DECLARE line below.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/vocabulary/json_fields.h"

namespace OrventSDK {

using OptionalText = std::optional<std::string>;
using TextList = std::optional<std::vector<std::string>>;

// The JSON documents the SDK exchanges with the publisher's server, the native host and the build
// resource. Plain data with the wire defaults; field names are the JSON keys.
struct DataStruct final {
    // DataStruct only groups the nested types and cannot be constructed; code names them as
    // DataStruct::LoginData and so on.
    DataStruct() = delete;

    // Defined ahead of SpotOnlineData, which holds a list of these.
    struct SpotOnlineDetail {
        int rate = 3;
        std::string name;
        int index = 1;
    };

    struct SpotOnlineData {
        int interval = 15;
        int pause = 4;
        int rate = 5;
        int result = 2;
        int resume = 30;
        // Absent and empty differ: no value means the list was not given, an empty vector means it
        // was given without entries.
        std::optional<std::vector<SpotOnlineDetail>> rates;
    };

    struct ClassAscribeto {
        int ckcount = 0;
        int isopen = 0;
        int lvcount = 0;
        int adcount = 0;
        int isOpenGravity = 0;
        int isOpenTenjin = 0;
    };

    struct VideoErrorEvent {
        int isopen = 0;
        int count = 0;
        int time = 0;
    };

    struct GameStartSpot {
        int newOpen = 0;
        int oldOpen = 0;
        int newTime = 0;
        int oldTime = 0;
    };

    struct OpSpotNew {
        int addTempSpotNum = 0;
        float tempADScale = 0.0f;
        float typeDelTime = 0.0f;
        float isGamePage = 0.0f;
        int autoShowTime = 0;
        int tempADTop = 0;
    };

    struct startGameADTime {
        int spot = 0;
        int banner = 0;
        int grid = 0;
        int more = 0;
        int reward = 0;
    };

    // The defaults treat the two groups differently: new_user_ad starts at 0 and old_user_ad at 1,
    // so a default-constructed rule is not all zeros.
    struct UserAdRule {
        int new_user_ad = 0;
        int old_user_ad = 1;
        int new_user_ad_type = 3;
        int new_user_ad_time = 24;
        int old_user_ad_type = 3;
    };

    // The parts held in optionals are defined above, because std::optional needs the complete
    // type. Check each part before reading it, as a default-constructed GameConfig has none of
    // them.
    struct GameConfig {
        OptionalText serverVersoin;
        OptionalText isOpenVideo;
        OptionalText trackNum;
        OptionalText isbn;
        OptionalText spots;
        bool ad_track_log = false;
        int isprotocol = 0;
        int ad_offer = 0;
        int ad_icon = 0;
        int otherspot = 0;
        bool isVerified = false;
        std::optional<SpotOnlineData> ad_interval;
        std::optional<ClassAscribeto> ascribeto;
        // Keys are free, but both keys and values are text, so a number in here has to be
        // converted by whoever reads it.
        std::optional<std::map<std::string, std::string>> gameCustom;
        std::optional<VideoErrorEvent> videoErrorEvent;
        std::optional<GameStartSpot> gameStartSpot;
        std::optional<OpSpotNew> opSpotNew;
        OptionalText isGameData;
        int onFileIntervalTime = 0;
        OptionalText spot_Interval;
        int AgeAppropriate = 0;
        int isAgeApp = 0;
        int orvent_reportFlag = 0;
        int refreshBannerTime = 30;
        OptionalText startGameADTime;
        // The qualified name is required: inside GameConfig the text member startGameADTime hides
        // the struct of the same name.
        std::optional<DataStruct::startGameADTime> startGameADTime_new;
        int isvideo_openAD = 0;
        std::optional<UserAdRule> user_ad_rule;
    };

    struct ADConfig {
        TextList bid;
        TextList spoid;
        TextList awardid;
        TextList nativeid;
        TextList nativeBannerid;
        TextList nativeplay;
        TextList nativeall;
        TextList spsid;
        // The trailing underscore is there because template is a C++ keyword.
        TextList template_;
        TextList boxBanner;
        TextList boxPort;
        TextList boxDrawer;
        OptionalText wxVideoId;
    };

    struct LoginData {
        // ArchivesManager compares this with the version stored on the device. The default 0 is
        // below the 1 assumed for a device without a stored version, so when neither is set no
        // archive is downloaded.
        int archivesVersion = 0;
        std::optional<GameConfig> gameConfig;
        std::optional<ADConfig> adConfig;
        OptionalText userTag;
    };

    struct LoginRepon {
        int code = 0;
        OptionalText msg;
        // Test this before use: a reply can have a code and a message but no data, and code itself
        // starts at 0.
        std::optional<LoginData> data;
    };

    struct BuildParameter {
        bool isAAB = false;
        bool release = false;
        int isLog = 0;
        int abroad = 0;
        int buildNumber = 0;
        OptionalText versionName;
        OptionalText versionCode;
    };

    struct UserInfo {
        OptionalText nickName;
        OptionalText avatarUrl;
    };

    struct ShareData {
        int id = 0;
        OptionalText umid;
        OptionalText text;
        OptionalText imageUrl;
        OptionalText location;
        OptionalText shareName;
        OptionalText combineShareId;
    };

    struct ShareRepon {
        int code = 0;
        OptionalText msg;
        // Unlike LoginRepon, the data part is a list, so both a missing and an empty list need
        // handling.
        std::optional<std::vector<ShareData>> data;
    };

    struct InviteDataList {
        int id = 0;
        OptionalText umid;
        OptionalText channel;
        OptionalText platform;
        OptionalText openid;
        OptionalText nickName;
        OptionalText avatar;
        OptionalText type;
        OptionalText action;
        OptionalText location;
    };

    struct InviteDataListRespon {
        int code = 0;
        OptionalText msg;
        std::optional<std::vector<InviteDataList>> data;
    };

    struct AuthenticationCheckData {
        int authenticationStatus = 0;
        int isAdult = 0;
        OptionalText pi;
    };

    struct AuthenticationCheckRespon {
        OptionalText msg;
        int code = 0;
        std::optional<AuthenticationCheckData> data;
    };

    struct Code2SessionData {
        // The three spellings are separate members and do not fill one another, so a reader that
        // accepts each form has to look at all three. The same goes for unionid and union_id.
        OptionalText openid;
        OptionalText openId;
        OptionalText open_id;
        OptionalText session_key;
        OptionalText unionid;
        OptionalText union_id;
        // Separate from the code of the enclosing Code2SessionRespon; the two are independent
        // values.
        int errcode = 0;
        OptionalText errmsg;
        OptionalText token;
    };

    struct Code2SessionRespon {
        int code = 0;
        OptionalText msg;
        std::optional<Code2SessionData> data;
    };

    struct GetOpenIDData {
        OptionalText openId;
    };

    struct GetOpenIDRespon {
        std::optional<GetOpenIDData> data;
        int code = 0;
        OptionalText msg;
    };

    struct WxCloudRsult {
        int code = 0;
        // Plain text here, not a nested record, so a structured payload needs a parse of its own.
        OptionalText data;
        OptionalText errMsg;
        OptionalText message;
    };
};

// These follow the struct because they name its nested types. Each has a matching OV_JSON_RECORD
// in data_struct.cpp, and the two sets have to be kept in step.
OV_JSON_DECLARE(DataStruct::SpotOnlineDetail)
OV_JSON_DECLARE(DataStruct::SpotOnlineData)
OV_JSON_DECLARE(DataStruct::ClassAscribeto)
OV_JSON_DECLARE(DataStruct::VideoErrorEvent)
OV_JSON_DECLARE(DataStruct::GameStartSpot)
OV_JSON_DECLARE(DataStruct::OpSpotNew)
OV_JSON_DECLARE(DataStruct::startGameADTime)
OV_JSON_DECLARE(DataStruct::UserAdRule)
OV_JSON_DECLARE(DataStruct::GameConfig)
OV_JSON_DECLARE(DataStruct::ADConfig)
OV_JSON_DECLARE(DataStruct::LoginData)
OV_JSON_DECLARE(DataStruct::LoginRepon)
OV_JSON_DECLARE(DataStruct::BuildParameter)
OV_JSON_DECLARE(DataStruct::UserInfo)
OV_JSON_DECLARE(DataStruct::ShareData)
OV_JSON_DECLARE(DataStruct::ShareRepon)
OV_JSON_DECLARE(DataStruct::InviteDataList)
OV_JSON_DECLARE(DataStruct::InviteDataListRespon)
OV_JSON_DECLARE(DataStruct::AuthenticationCheckData)
OV_JSON_DECLARE(DataStruct::AuthenticationCheckRespon)
OV_JSON_DECLARE(DataStruct::Code2SessionData)
OV_JSON_DECLARE(DataStruct::Code2SessionRespon)
OV_JSON_DECLARE(DataStruct::GetOpenIDData)
OV_JSON_DECLARE(DataStruct::GetOpenIDRespon)
OV_JSON_DECLARE(DataStruct::WxCloudRsult)

// The game configuration and its attribution switches within the online configuration; null where
// the configuration, or that part of it, is absent.
const DataStruct::GameConfig* GameConfigOf(const DataStruct::LoginData* loginData);
// The result points into loginData, so do not keep it beyond that object.
const DataStruct::ClassAscribeto* AscribetoOf(const DataStruct::LoginData* loginData);

}  // namespace OrventSDK
