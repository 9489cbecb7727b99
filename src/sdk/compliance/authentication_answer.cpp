#include "sdk/compliance/authentication_answer.h"

#include "services/vocabulary/data_struct.h"
#include "services/vocabulary/json_fields.h"

namespace OrventSDK {

AuthenticationAnswer AuthenticationAnswer::Parse(std::string_view body) {
    const Json json = Json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return {};
    }
    const auto response = json.get<DataStruct::AuthenticationCheckRespon>();
    // Only a record counts as the verification's data; the record reader would make one out of anything.
    const auto data = json.find("data");
    if (response.code == 200 && data != json.end() && data->is_object()) {
        return {Kind::Verified, {}};
    }
    return {Kind::Refused, response.msg.value_or("")};
}

}  // namespace OrventSDK
