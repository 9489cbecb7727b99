/*
 * Decides whether an event record is well formed, from a constant table that maps a path to a body
 * shape and a list of fields. Refusal looks the path up, ShapeRefusal opens the body or takes the
 * headers as the shape demands, and FieldRefusal holds the resulting JSON object against the field
 * list, testing values with Fits and wording a failure with Expected. The first failure ends the
 * check and becomes the refusal text, so a caller learns of one problem at a time. Nothing here
 * changes after start, so calls need no order and may overlap.
 */
#include "publisher_devserver/event_records.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "publisher_devserver/whole_number.h"

namespace OrventSDK::DevServer {
namespace {

using Json = nlohmann::ordered_json;

// A new kind needs a case in both Fits and Expected: the first decides, the second words the
// refusal.
enum class Kind {
    Text,      // any text, the empty one included
    Named,     // a text that is not empty
    Count,     // decimal text of a whole number from 0
    Integer,   // decimal text of a whole number
    Choice,    // one of `choices`
    GoodsList  // JSON text of an array of {"goods": text, "num": int, "balance": int}
};

struct Field {
    std::string_view name;
    Kind kind;
    // Applies to absence alone. A field that is not required must still fit its kind when it is
    // present.
    bool required = true;
    // Read for Kind::Choice alone. The span does not own its texts, so it has to point at an array
    // that lives as long as the table.
    std::span<const std::string_view> choices = {};
};

// Where a record's fields travel.
enum class Shape {
    Object,       // the body is a JSON object
    HeadersOnly,  // the body is empty; the fields are request headers
    Batch         // the body is a non-empty JSON array of objects, each with the fields
};

struct Record {
    // Compared whole and without a leading slash, the form PathOf gives the server's paths.
    std::string_view path;
    Shape shape;
    std::span<const Field> fields;
};

// Texts, not numbers: a record carrying "type": 3 is refused, while "type": "3" passes.
constexpr std::string_view kLevelTypes[] = {"0", "1", "2", "3", "4", "5"};
constexpr std::string_view kAdActions[] = {"request", "show", "onclick", "playEnd"};
constexpr std::string_view kAdTypes[] = {"banner",       "nativebanner", "templatebanner", "cross_banner",
                                         "videospot",    "gamePortalAd", "spot",           "nativespot",
                                         "templatespot", "cross_spot",   "reward",         "rewardsplash",
                                         "splash",       "nativeSplash", "cross_float",    "cross_exit",
                                         "many",         "matrix",       "single"};
constexpr std::string_view kShareActions[] = {"request", "show", "click"};
constexpr std::string_view kEconomyTypes[] = {"output", "cost", "transform"};

constexpr Field kLevelRecord[] = {{"gameVersion", Kind::Count},
                                  {"level", Kind::Count},
                                  {"model", Kind::Text},
                                  {"time", Kind::Count},
                                  {"type", Kind::Choice, true, kLevelTypes}};
constexpr Field kAdRecord[] = {{"action", Kind::Choice, true, kAdActions},
                               {"clickLocation", Kind::Text, false},
                               {"location", Kind::Text, false},
                               {"advertId", Kind::Text},
                               {"type", Kind::Choice, true, kAdTypes},
                               {"clientTime", Kind::Count},
                               {"eventCostTime", Kind::Integer, false}};
constexpr Field kShareRecord[] = {
    {"location", Kind::Text}, {"action", Kind::Choice, true, kShareActions}, {"type", Kind::Text}};
constexpr Field kEconomyRecord[] = {{"gameVersion", Kind::Count},
                                    {"startDayNumber", Kind::Count},
                                    {"startNumber", Kind::Count},
                                    {"action", Kind::Named},
                                    {"content", Kind::GoodsList},
                                    {"eventCode", Kind::Text},
                                    {"eventType", Kind::Choice, true, kEconomyTypes},
                                    {"level", Kind::Integer},
                                    {"rank", Kind::Integer},
                                    {"source", Kind::Named},
                                    {"status", Kind::Integer},
                                    {"timeConsume", Kind::Count}};
constexpr Field kCustomRecord[] = {{"eventCode", Kind::Named}, {"gameVersion", Kind::Count}};
constexpr Field kGenericEvent[] = {{"eventName", Kind::Named}};

// An empty field list, as for saveInviteeData, leaves the shape as the sole check, so there an
// empty body is enough.
constexpr Record kRecords[] = {
    {EventRecords::LevelRecordPath, Shape::Object, kLevelRecord},
    {"mini/events/adRecord", Shape::Object, kAdRecord},
    {"mini/events/shareEvents", Shape::HeadersOnly, kShareRecord},
    {"mini/events/saveInviteeData", Shape::HeadersOnly, {}},
    {"app/events/consumeOutputEvents", Shape::Object, kEconomyRecord},
    {"app/events/customEventsPro", Shape::Object, kCustomRecord},
    {"app/events/batchOutputConsumeRecord", Shape::Batch, kGenericEvent},
};

// Returns a pointer into the constant table, valid for the whole run, or null when no path is
// equal.
const Record* Find(std::string_view path) {
    const auto found = std::find_if(std::begin(kRecords), std::end(kRecords),
                                    [path](const Record& r) { return r.path == path; });
    return found == std::end(kRecords) ? nullptr : found;
}

bool IsInt(const Json& value) {
    // The type test comes first because WholeNumber is also handed texts elsewhere; here a quoted
    // "5" must fail, as must a fraction such as 5.5.
    return value.is_number_integer() && WholeNumber<int>(value).has_value();
}

// The field is JSON inside a JSON text, so it is parsed a second time. An empty array passes,
// since all_of holds for no elements.
bool IsGoodsList(const std::string& text) {
    // With exceptions off, malformed text gives a discarded value, which is not an array and so is
    // refused below.
    const Json list = Json::parse(text, nullptr, false);
    return list.is_array() && std::all_of(list.begin(), list.end(), [](const Json& goods) {
               // is_object has to come first, because value() throws on anything else. A missing
               // member becomes null and then fails its type test.
               return goods.is_object() && goods.value("goods", Json()).is_string() &&
                      IsInt(goods.value("num", Json())) && IsInt(goods.value("balance", Json()));
           });
}

bool Fits(const Field& field, const std::string& text) {
    switch (field.kind) {
        case Kind::Text:
            return true;
        case Kind::Named:
            return !text.empty();
        case Kind::Count: {
            // The text is wrapped as a JSON string for WholeNumber. "0" passes, "-1" parses but
            // fails the sign test on the next line.
            const auto number = WholeNumber<std::int64_t>(Json(text));
            return number && *number >= 0;
        }
        case Kind::Integer:
            return WholeNumber<std::int64_t>(Json(text)).has_value();
        case Kind::Choice:
            // An exact comparison, case included: "Show" does not match "show".
            return std::find(field.choices.begin(), field.choices.end(), text) != field.choices.end();
        case Kind::GoodsList:
            return IsGoodsList(text);
    }
    // Reached only by a value outside the enumeration, as the cases above all return.
    return false;
}

// The wording completes the phrase "must be" in FieldRefusal, for example: "action" must be one of
// request, show, click.
std::string Expected(const Field& field) {
    switch (field.kind) {
        case Kind::Text:
            return "a text";
        case Kind::Named:
            return "a text that is not empty";
        case Kind::Count:
            return "a whole number from 0 as text";
        case Kind::Integer:
            return "a whole number as text";
        case Kind::Choice: {
            std::string names;
            for (const auto choice : field.choices) {
                names += (names.empty() ? "" : ", ") + std::string(choice);
            }
            return "one of " + names;
        }
        case Kind::GoodsList:
            return "a JSON array of goods";
    }
    return "";
}

// Walks the table rather than the record, so members the table does not list are never looked at
// and the first failing field in table order names the refusal. `fields` is searched by exact
// name, case included.
std::optional<std::string> FieldRefusal(const Record& record, const Json& fields) {
    for (const Field& field : record.fields) {
        const auto value = fields.find(field.name);
        if (value == fields.end()) {
            if (field.required) {
                return "\"" + std::string(field.name) + "\" is missing";
            }
            continue;
        }
        // is_string is tested before get, which would throw on another type. A bare number
        // therefore fails even for Count: 7 is refused where "7" passes.
        if (!value->is_string() || !Fits(field, value->get<std::string>())) {
            return "\"" + std::string(field.name) + "\" must be " + Expected(field);
        }
    }
    return std::nullopt;
}

// Brings the three shapes down to JSON objects that FieldRefusal can check. Parsing never throws
// here; broken JSON becomes a discarded value that fails the shape test.
std::optional<std::string> ShapeRefusal(const Record& record, const std::string& body, const Json& headers) {
    switch (record.shape) {
        case Shape::Object: {
            const Json object = Json::parse(body, nullptr, false);
            if (!object.is_object()) {
                return std::string("the body is not a JSON object");
            }
            return FieldRefusal(record, object);
        }
        case Shape::HeadersOnly:
            if (!body.empty()) {
                return std::string("the body must be empty; the record travels in its headers");
            }
            return FieldRefusal(record, headers);
        case Shape::Batch: {
            const Json batch = Json::parse(body, nullptr, false);
            // An empty array is refused explicitly, since the loop below would find nothing wrong
            // with it.
            if (!batch.is_array() || batch.empty()) {
                return std::string("the body is not a non-empty JSON array");
            }
            for (std::size_t i = 0; i < batch.size(); ++i) {
                if (!batch[i].is_object()) {
                    return "event " + std::to_string(i) + " is not a JSON object";
                }
                if (auto refusal = FieldRefusal(record, batch[i])) {
                    // Positions count from 0, and one bad event refuses the whole batch:
                    // [{"eventName":"a"},{}] gives: event 1: "eventName" is missing.
                    return "event " + std::to_string(i) + ": " + *refusal;
                }
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

// Shares Find with Refusal, so after a refusal this tells an unknown path from a malformed record.
bool EventRecords::IsKnown(std::string_view path) {
    return Find(path) != nullptr;
}

std::optional<std::string> EventRecords::Refusal(std::string_view path, const std::string& body,
                                                 const Json& headers) {
    const Record* record = Find(path);
    if (record == nullptr) {
        return "unknown event record " + std::string(path);
    }
    if (auto refusal = ShapeRefusal(*record, body, headers)) {
        return std::string(path) + ": " + *refusal;
    }
    return std::nullopt;
}

}  // namespace OrventSDK::DevServer
