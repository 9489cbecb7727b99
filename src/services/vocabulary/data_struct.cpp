/*
 * Supplies the JSON conversions for the records of DataStruct and two lookups into the login data.
 * Each record pairs its type with the list of its fields, and the lookups walk the optional parts
 * so that callers need a single null check.
 */
#include "services/vocabulary/data_struct.h"

namespace OrventSDK {

// The names repeat the members declared in data_struct.h. A member added, renamed or removed there
// needs the same change in its list here, since the list is what tells the macro which fields the
// record has.
OV_JSON_RECORD(DataStruct::SpotOnlineDetail, rate, name, index)
OV_JSON_RECORD(DataStruct::SpotOnlineData, interval, pause, rate, result, resume, rates)
OV_JSON_RECORD(DataStruct::ClassAscribeto, ckcount, isopen, lvcount, adcount, isOpenGravity, isOpenTenjin)
OV_JSON_RECORD(DataStruct::VideoErrorEvent, isopen, count, time)
OV_JSON_RECORD(DataStruct::GameStartSpot, newOpen, oldOpen, newTime, oldTime)
OV_JSON_RECORD(DataStruct::OpSpotNew, addTempSpotNum, tempADScale, typeDelTime, isGamePage, autoShowTime,
               tempADTop)
OV_JSON_RECORD(DataStruct::startGameADTime, spot, banner, grid, more, reward)
OV_JSON_RECORD(DataStruct::UserAdRule, new_user_ad, old_user_ad, new_user_ad_type, new_user_ad_time,
               old_user_ad_type)
OV_JSON_RECORD(DataStruct::GameConfig, serverVersoin, isOpenVideo, trackNum, isbn, spots, ad_track_log,
               isprotocol, ad_offer, ad_icon, otherspot, isVerified, ad_interval, ascribeto, gameCustom,
               videoErrorEvent, gameStartSpot, opSpotNew, isGameData, onFileIntervalTime, spot_Interval,
               AgeAppropriate, isAgeApp, orvent_reportFlag, refreshBannerTime, startGameADTime,
               startGameADTime_new, isvideo_openAD, user_ad_rule)
OV_JSON_RECORD(DataStruct::ADConfig, bid, spoid, awardid, nativeid, nativeBannerid, nativeplay, nativeall,
               spsid, template_, boxBanner, boxPort, boxDrawer, wxVideoId)
OV_JSON_RECORD(DataStruct::LoginData, archivesVersion, gameConfig, adConfig, userTag)
OV_JSON_RECORD(DataStruct::LoginRepon, code, msg, data)
OV_JSON_RECORD(DataStruct::BuildParameter, isAAB, release, isLog, abroad, buildNumber, versionName,
               versionCode)
OV_JSON_RECORD(DataStruct::UserInfo, nickName, avatarUrl)
OV_JSON_RECORD(DataStruct::ShareData, id, umid, text, imageUrl, location, shareName, combineShareId)
OV_JSON_RECORD(DataStruct::ShareRepon, code, msg, data)
OV_JSON_RECORD(DataStruct::InviteDataList, id, umid, channel, platform, openid, nickName, avatar, type,
               action, location)
OV_JSON_RECORD(DataStruct::InviteDataListRespon, code, msg, data)
OV_JSON_RECORD(DataStruct::AuthenticationCheckData, authenticationStatus, isAdult, pi)
OV_JSON_RECORD(DataStruct::AuthenticationCheckRespon, msg, code, data)
OV_JSON_RECORD(DataStruct::Code2SessionData, openid, openId, open_id, session_key, unionid, union_id, errcode,
               errmsg, token)
OV_JSON_RECORD(DataStruct::Code2SessionRespon, code, msg, data)
OV_JSON_RECORD(DataStruct::GetOpenIDData, openId)
OV_JSON_RECORD(DataStruct::GetOpenIDRespon, data, code, msg)
OV_JSON_RECORD(DataStruct::WxCloudRsult, code, data, errMsg, message)

const DataStruct::GameConfig* GameConfigOf(const DataStruct::LoginData* loginData) {
    // Points into the caller's LoginData and copies nothing, so the result is valid only while
    // that object lives and its gameConfig is not replaced or reset.
    return loginData != nullptr && loginData->gameConfig ? &*loginData->gameConfig : nullptr;
}

const DataStruct::ClassAscribeto* AscribetoOf(const DataStruct::LoginData* loginData) {
    // Builds on GameConfigOf, so missing login data, a missing game configuration and a missing
    // ascribeto all give null. The pointer has the same lifetime limit as the one from
    // GameConfigOf.
    const DataStruct::GameConfig* config = GameConfigOf(loginData);
    return config != nullptr && config->ascribeto ? &*config->ascribeto : nullptr;
}

}  // namespace OrventSDK
