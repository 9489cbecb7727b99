#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/engine/log.h"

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

// Whether a JSON number fits a numeric field. The library's own conversion would wrap an integer
// (a code of 2^32 + 200 would read as 200) and convert an out-of-range fraction undefinedly.
template <class T, class JsonValue>
bool FitsNumber(const JsonValue& value) {
    if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number_float()) {
            return true;  // every 64-bit integer lies within a float's range
        }
        const auto number = value.template get<double>();
        return std::isfinite(number) &&
               std::abs(number) <= static_cast<double>(std::numeric_limits<T>::max());
    } else {
        if (value.is_number_unsigned()) {
            return std::in_range<T>(value.template get<std::uint64_t>());
        }
        if (value.is_number_integer()) {
            return std::in_range<T>(value.template get<std::int64_t>());
        }
        // A fraction is cut toward zero, so the bounds are open by one.
        const auto number = value.template get<double>();
        return std::isfinite(number) && number > static_cast<double>(std::numeric_limits<T>::min()) - 1.0 &&
               number < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    }
}

// The field's value of `key`, or nothing when the key is absent, null, of another type than the
// field (as an absent key) or out of the field's range (logged, as such a number is a fault of
// the sender).
template <class T>
std::optional<T> ReadValue(const Json& json, std::string_view key, const T& start) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) {
        return std::nullopt;
    }
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (found->is_number() && !FitsNumber<T>(*found)) {
            Engine::Log::Warning("JsonFields: \"" + std::string(key) + "\" = " + found->dump() +
                                 " is out of range; the field keeps its default");
            return std::nullopt;
        }
    }
    try {
        T parsed = start;
        found->get_to(parsed);
        return parsed;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

template <class T>
void Read(const Json& json, std::string_view key, T& field) {
    if (auto value = ReadValue(json, key, field)) {
        field = std::move(*value);
    }
}

template <class T>
void Read(const Json& json, std::string_view key, std::optional<T>& field) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) {
        return;
    }
    field = ReadValue(json, key, T{});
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
