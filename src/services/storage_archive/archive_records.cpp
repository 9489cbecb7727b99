/*
 * Converts archived values to JSON text and back, refusing those that do not match their declared
 * type. An archive is JSON nested in JSON: ArchiveEntries::Parse reads the outer object and hands
 * each text member to Category::FromText, which parses it again and leaves the checks to FromJson.
 * A failed entry comes back empty with a reason in why, which Parse collects so that one bad entry
 * does not stop the rest.
 */
#include "services/storage_archive/archive_records.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace OrventSDK {
namespace {

// Values that do not fit the stored type are refused rather than cut.
bool FitsInt(const Json& value) {
    // is_number_integer is also true for unsigned values, so they are compared first:
    // 18446744073709551615 read as int64_t would become -1 and pass.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
           value.get<std::int64_t>() <= std::numeric_limits<int>::max();
}

bool FitsFloat(const Json& value) {
    // Whole numbers are accepted too; 1e39 is a finite double but exceeds the float maximum of
    // about 3.4e38.
    return value.is_number() && std::isfinite(value.get<double>()) &&
           std::abs(value.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

}  // namespace

OV_JSON_RECORD(SaveArchivesResponse, msg, code)
OV_JSON_RECORD(ArchivesData, archivesVersion, archivesContent)
OV_JSON_RECORD(GetArchivesResponse, msg, code, data)

Json Category::ToJson() const {
    return Json{{"t", static_cast<int>(t)}, {"k", k}, {"v", v}};
}

void to_json(Json& json, const Category& record) {
    json = record.ToJson();
}

std::string Category::ToText() const {
    // By default dump throws on invalid UTF-8; replace writes the replacement character instead.
    return ToJson().dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Category> Category::FromJson(const Json& json, std::string& why) {
    if (!json.is_object()) {
        why = "not an object";
        return std::nullopt;
    }
    const auto type = json.find("t");
    const auto key = json.find("k");
    const auto value = json.find("v");
    // Checked as long long before the narrowing below, so 4294967297 is refused rather than cut to
    // 1.
    if (type == json.end() || !type->is_number_integer() || type->get<long long>() < 0 ||
        type->get<long long>() > 2) {
        why = "unknown type";
        return std::nullopt;
    }
    if (key == json.end() || !key->is_string()) {
        why = "no key";
        return std::nullopt;
    }
    if (value == json.end() || value->is_null()) {
        why = "null value";
        return std::nullopt;
    }
    Category category{static_cast<KeyType>(type->get<int>()), key->get<std::string>(), *value};
    // The last branch can only mean Float because t is already limited to 0, 1 or 2; another
    // KeyType needs its own case here.
    const bool fits = category.t == KeyType::String ? value->is_string()
                      : category.t == KeyType::Int  ? FitsInt(*value)
                                                    : FitsFloat(*value);
    if (!fits) {
        why = "value of another type";
        return std::nullopt;
    }
    return category;
}

std::optional<Category> Category::FromText(std::string_view text, std::string& why) {
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        why = "not JSON";
        return std::nullopt;
    }
    return FromJson(json, why);
}

std::optional<ArchiveEntries> ArchiveEntries::Parse(std::string_view text) {
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    ArchiveEntries archive;
    for (const auto& [key, entry] : json.items()) {
        // Stands as the reason when FromText is not called: a member "level" holding 5 is listed
        // as "level: not a text".
        std::string why = "not a text";
        auto category = entry.is_string() ? Category::FromText(entry.get<std::string>(), why) : std::nullopt;
        if (category) {
            archive.entries.push_back(std::move(*category));
        } else {
            archive.skipped.push_back(key + ": " + why);
        }
    }
    return archive;
}

}  // namespace OrventSDK
