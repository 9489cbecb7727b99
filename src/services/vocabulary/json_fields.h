#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace OrventSDK {

using Json = nlohmann::ordered_json;

// How every record field crosses JSON: a key that is absent, null or of the wrong type leaves the
// field at its default; writing keeps the declaration order. Optional fields stand for the
// nullable texts, nested records and lists of the wire format, and write as null when empty.
namespace JsonFields {

// A field named after a C++ keyword carries a trailing underscore ("template_"); its key does not.
constexpr std::string_view KeyOf(std::string_view fieldName) {
    return fieldName.ends_with('_') ? fieldName.substr(0, fieldName.size() - 1) : fieldName;
}

template <class T>
void Read(const Json& json, std::string_view key, T& field) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) {
        return;
    }
    try {
        T parsed = field;
        found->get_to(parsed);
        field = std::move(parsed);
    } catch (const Json::exception&) {
        // A value of another type than the record declares keeps the default, as an absent key does.
    }
}

template <class T>
void Read(const Json& json, std::string_view key, std::optional<T>& field) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) {
        return;
    }
    try {
        T parsed{};
        found->get_to(parsed);
        field = std::move(parsed);
    } catch (const Json::exception&) {
        field.reset();
    }
}

template <class T>
void Write(Json& json, std::string_view key, const T& field) {
    json[std::string(key)] = field;
}

template <class T>
void Write(Json& json, std::string_view key, const std::optional<T>& field) {
    json[std::string(key)] = field ? Json(*field) : Json(nullptr);
}

}  // namespace JsonFields

// The record of a JSON text, or null when the text is not a JSON object.
template <class Record>
std::optional<Record> ParseRecord(std::string_view text) {
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    return json.get<Record>();
}

// Compact JSON with the members in declaration order; bytes that are not UTF-8 become U+FFFD
// rather than failing the whole document.
template <class Record>
std::string WriteRecord(const Record& record) {
    return Json(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace OrventSDK

#define OV_JSON_READ_FIELD(field) \
    ::OrventSDK::JsonFields::Read(json, ::OrventSDK::JsonFields::KeyOf(#field), record.field);
#define OV_JSON_WRITE_FIELD(field) \
    ::OrventSDK::JsonFields::Write(json, ::OrventSDK::JsonFields::KeyOf(#field), record.field);

// Declares the JSON conversions of a record; its field list is given once, to OV_JSON_RECORD.
#define OV_JSON_DECLARE(Type)                                  \
    void to_json(::OrventSDK::Json& json, const Type& record); \
    void from_json(const ::OrventSDK::Json& json, Type& record);

// Defines both directions of a record's JSON from one list of its fields in declaration order.
#define OV_JSON_RECORD(Type, ...)                                                   \
    void to_json(::OrventSDK::Json& json, const Type& record) {                     \
        json = ::OrventSDK::Json::object();                                         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(OV_JSON_WRITE_FIELD, __VA_ARGS__)) \
    }                                                                               \
    void from_json(const ::OrventSDK::Json& json, Type& record) {                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(OV_JSON_READ_FIELD, __VA_ARGS__))  \
    }
