/*
 * Checks a batch of archive entries and returns the reason for the first refusal, or null when
 * every entry passes. Each value of the batch is a string that itself holds JSON, so it is parsed
 * a second time before its fields are checked.
 */
#include "publisher_devserver/archive_batch.h"

#include "publisher_devserver/whole_number.h"

namespace OrventSDK::DevServer {
namespace {

using Json = nlohmann::ordered_json;

bool HoldsItsType(int type, const Json& value) {
    switch (type) {
        case 0:
            return value.is_string();
        case 1:
            // Type 1 also has to fit an int, while type 2 accepts whole numbers and fractions
            // alike.
            return value.is_number_integer() && WholeNumber<int>(value).has_value();
        case 2:
            return value.is_number();
        default:
            return false;
    }
}

std::optional<std::string> EntryRefusal(const std::string& key, const Json& entry) {
    if (!entry.is_string()) {
        return "is not the JSON text of an entry";
    }
    // With exceptions turned off, text that is not JSON gives a discarded value, which is no
    // object and is refused below.
    const Json category = Json::parse(entry.get<std::string>(), nullptr, false);
    // Three members and all three names present leave no room for an extra one.
    if (!category.is_object() || category.size() != 3 || !category.contains("t") || !category.contains("k") ||
        !category.contains("v")) {
        return "is not an object of exactly \"t\", \"k\" and \"v\"";
    }
    if (category["k"] != key) {
        return "names another key in \"k\"";
    }
    const auto type = category["t"].is_number_integer() ? WholeNumber<int>(category["t"]) : std::nullopt;
    if (!type || !HoldsItsType(*type, category["v"])) {
        return "has no known type \"t\" or a \"v\" of another type";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ArchiveBatch::Refusal(const Json& batch) {
    if (!batch.is_object() || batch.empty()) {
        return "the batch is not a non-empty JSON object";
    }
    for (const auto& [key, entry] : batch.items()) {
        if (auto refusal = EntryRefusal(key, entry)) {
            return "entry \"" + key + "\" " + *refusal;
        }
    }
    return std::nullopt;
}

}  // namespace OrventSDK::DevServer
