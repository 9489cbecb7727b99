#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/vocabulary/data_struct.h"
#include "services/vocabulary/json_fields.h"

namespace OrventSDK {

enum class KeyType { String = 0, Int = 1, Float = 2 };

// The outcome of an archive download; downloads report only SUCCESS and FAIL.
enum class OrventSDKGetArchivesStatue { SUCCESS = 0, FAIL = 1, ISNULL = 2, ISLOCK = 3, UPLOCAL = 4 };

// One archived value: its type, its stored key and the value as the JSON type the type names.
struct Category {
    KeyType t = KeyType::String;
    std::string k;
    Json v;

    // {"t":..,"k":..,"v":..}, compact, members in that order.
    Json ToJson() const;
    std::string ToText() const;
    // Nothing unless `json` is an object with a known "t", a text "k" and a non-null "v" of the
    // JSON type "t" names; the reason goes to `why`.
    static std::optional<Category> FromJson(const Json& json, std::string& why);
    static std::optional<Category> FromText(std::string_view text, std::string& why);
};

// The entries of an archive text: an object mapping each key to the JSON text of its Category.
// Entries that do not read are listed in `skipped` with their reason; the rest still apply.
struct ArchiveEntries {
    std::vector<Category> entries;
    std::vector<std::string> skipped;

    // Nothing when `text` is not a JSON object.
    static std::optional<ArchiveEntries> Parse(std::string_view text);
};

// The archive service's answers.
struct SaveArchivesResponse {
    OptionalText msg;
    int code = 0;
};

struct ArchivesData {
    int archivesVersion = 0;
    OptionalText archivesContent;
};

struct GetArchivesResponse {
    OptionalText msg;
    int code = 0;
    std::optional<ArchivesData> data;
};

void to_json(Json& json, const Category& record);
OV_JSON_DECLARE(SaveArchivesResponse)
OV_JSON_DECLARE(ArchivesData)
OV_JSON_DECLARE(GetArchivesResponse)

}  // namespace OrventSDK
