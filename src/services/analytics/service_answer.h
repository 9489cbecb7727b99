#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/net/answer_quote.h"
#include "services/vocabulary/json_fields.h"

namespace OrventSDK {

// The record of a service answer, or nothing with the reason in `error`: the JSON parser's
// message (quoted as a log line may quote it: it repeats the token it stopped in, which may be the
// whole answer), or that the text is no JSON object. Callers that log or report why an answer was
// refused use this rather than ParseRecord, which only says whether it parsed.
template <class Record>
std::optional<Record> ParseServiceAnswer(std::string_view answer, std::string& error) {
    try {
        const Json json = Json::parse(answer);
        if (!json.is_object()) {
            error = "the answer is not a JSON object";
            return std::nullopt;
        }
        Record record;
        from_json(json, record);
        return record;
    } catch (const Json::exception& e) {
        error = Net::QuoteAnswer(e.what());
        return std::nullopt;
    }
}

}  // namespace OrventSDK
