/*
 * Checks what happens to numbers that do not fit the C++ field they are read into. A small record
 * with an int, a 64-bit integer, a float and an optional int is parsed from edge values, and the
 * log is watched for the range message. The last test applies the same rule to a login answer.
 */
#include "services/vocabulary/json_fields.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "services/vocabulary/data_struct.h"
#include "support/log_capture.h"

namespace OrventSDK {
namespace JsonFieldsTestRecords {

// The default -7 appears in none of the inputs, so a field that still holds it was not written by
// the parse.
struct Numbers {
    int code = -7;
    std::int64_t stamp = -7;
    float scale = -7.0f;
    std::optional<int> count;
};
OV_JSON_DECLARE(Numbers)
OV_JSON_RECORD(Numbers, code, stamp, scale, count)

}  // namespace JsonFieldsTestRecords

namespace {

using JsonFieldsTestRecords::Numbers;

TEST(JsonFieldsTest, NumbersBeyondTheFieldAreInvalidAndLogged) {
    // Limits are tried from both sides: 2147483647 fits an int and 2147483648 does not.
    // 18446744073709551615 would wrap to -1 as a signed 64-bit value, and 2147483647.9 fits
    // because its fraction is cut off.
    const struct {
        const char* json;
        int code;
        std::int64_t stamp;
        float scale;
        std::optional<int> count;
    } cases[] = {
        {R"({"code":200,"stamp":99999999999999999,"scale":1.5,"count":3})", 200, 99999999999999999, 1.5f, 3},
        {R"({"code":-2147483648,"stamp":-9223372036854775808,"count":2147483647})", -2147483648, INT64_MIN,
         -7.0f, 2147483647},
        // 2^32 + 200 would wrap to 200, a success.
        {R"({"code":4294967496})", -7, -7, -7.0f, std::nullopt},
        {R"({"code":2147483648,"count":-2147483649})", -7, -7, -7.0f, std::nullopt},
        {R"({"stamp":18446744073709551615})", -7, -7, -7.0f, std::nullopt},
        {R"({"code":1e300,"stamp":-1e19,"scale":1e300,"count":1e10})", -7, -7, -7.0f, std::nullopt},
        {R"({"code":2147483647.9,"scale":-3e38})", 2147483647, -7, -3e38f, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case keeps one case's range message from counting for the next.
        TestSupport::LogCapture log;
        const auto numbers = ParseRecord<Numbers>(c.json);
        ASSERT_TRUE(numbers);
        EXPECT_EQ(numbers->code, c.code);
        EXPECT_EQ(numbers->stamp, c.stamp);
        EXPECT_EQ(numbers->scale, c.scale);
        EXPECT_EQ(numbers->count, c.count);
        // Works only for this table: a row in which everything fits has a code other than -7 and
        // also a count or a scale. Check this condition when adding rows.
        const bool allFit = c.code != -7 && (c.count.has_value() || c.scale != -7.0f);
        EXPECT_EQ(log.Contains("is out of range; the field keeps its default"), !allFit);
    }
}

TEST(JsonFieldsTest, ALoginCodeBeyondAnIntIsNoSuccess) {
    const auto answer =
        ParseRecord<DataStruct::LoginRepon>(R"({"code":4294967496,"data":{"archivesVersion":3}})");
    ASSERT_TRUE(answer);
    EXPECT_NE(answer->code, 200);
}

}  // namespace
}  // namespace OrventSDK
