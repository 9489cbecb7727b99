/*
 * Pins down how DateTime turns seconds into countdown text, a clock reading into a stamp, and a
 * stamp back into a local reading. A ClockReading carries no zone, so formatting and stamping take
 * its digits as they are; the zone comes in when a stamp becomes a reading or when the current
 * time is read. Tests that depend on the zone therefore run on a fixture that fixes TZ, so their
 * expected values hold on any machine.
 */
#include "framework/utility/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using namespace std::chrono;
using OrventFramework::Utility::ClockReading;
using OrventFramework::Utility::DateTime;

// Runs a test body under a fixed time zone, restoring the process's zone after.
class UtilityDateTimeLocal : public testing::Test {
  protected:
    UtilityDateTimeLocal() {
        // The text is copied because the later setenv may invalidate the pointer that getenv
        // returned.
        if (const char* zone = std::getenv("TZ")) {
            _previousZone = zone;
        }
        setenv("TZ", "CST-8", 1);  // eight hours east of UTC, no daylight saving
        // The C library keeps its zone data until it is told to read TZ again.
        tzset();
    }
    ~UtilityDateTimeLocal() override {
        if (_previousZone) {
            setenv("TZ", _previousZone->c_str(), 1);
        } else {
            // An unset TZ and an empty one mean different things to the C library, so absence is
            // restored as absence.
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::optional<std::string> _previousZone;
};

TEST(UtilityDateTime, CountDownTexts) {
    struct Case {
        std::int64_t left;
        const char* minutes;
        const char* hours;
    };
    // Minutes are not wrapped at 60 when they are the largest unit: 3725 seconds is 62:05, or
    // 01:02:05 with hours. Two digits are a minimum, so 360000 seconds gives 6000 minutes or 100
    // hours in full.
    const Case cases[] = {
        {0, "00:00", "00:00:00"},     {125, "02:05", "00:02:05"},       {3725, "62:05", "01:02:05"},
        {6000, "100:00", "01:40:00"}, {360000, "6000:00", "100:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(DateTime::FormatLeftTimeToMinutes(c.left), c.minutes);
        EXPECT_EQ(DateTime::FormatLeftTimeToHoure(c.left), c.hours);
    }
}

TEST(UtilityDateTime, CountDownFormatPlaceholders) {
    struct Case {
        const char* format;
        const char* text;
    };
    // With 125 seconds left, {0} is 2 and {1} is 5. The number after D is the least digit count,
    // and the letter works in either case.
    const Case cases[] = {
        {"{0}m {1}s", "2m 5s"},
        {"{1:D3}|{0:d1}", "005|2"},
        {"剩余 {0:D2} 分 {1:D2} 秒", "剩余 02 分 05 秒"},
        {"{0}{0}", "22"},
        {"{2} {x} {0", "{2} {x} {0"},  // what is not a usable placeholder stays as written
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(DateTime::FormatLeftTimeToMinutes(125, c.format), c.text);
    }
    // The split truncates toward zero, giving 0 minutes and -5 seconds, and the padding does not
    // count the sign.
    EXPECT_EQ(DateTime::FormatLeftTimeToMinutes(-5), "00:-05");
}

TEST(UtilityDateTime, StampsRoundHalfToEven) {
    struct Case {
        nanoseconds reading;
        std::int64_t milliseconds;
    };
    // Exact ties go to the even neighbour: 1000.5 becomes 1000 and 1001.5 becomes 1002, while one
    // nanosecond past a tie rounds up. The last case lies one nanosecond below a tie at a size
    // where a double can no longer hold each nanosecond.
    const Case cases[] = {
        {1'000'400'000ns, 1000}, {1'000'500'000ns, 1000},
        {1'001'500'000ns, 1002}, {1'000'500'001ns, 1001},
        {-1'500'000ns, -2},      {-2'500'000ns, -2},
        {-2'600'000ns, -3},      {1'700'000'000'123'499'999ns, 1'700'000'000'123},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reading.count());
        EXPECT_EQ(DateTime::GetTimeStamp(ClockReading(c.reading)), c.milliseconds);
    }
    EXPECT_EQ(DateTime::GetTimeStampSecond(ClockReading(2'500'000'000ns)), 2);
    EXPECT_EQ(DateTime::GetTimeStampSecond(ClockReading(3'500'000'000ns)), 4);
}

TEST(UtilityDateTime, CurrentStampIsUtcNow) {
    const auto before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const auto stamp = DateTime::GetTimeStamp();
    const auto seconds = DateTime::GetTimeStampSecond();
    const auto after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(stamp, before);
    // The stamp is rounded while the bound is cut down to whole milliseconds, so it may lie one
    // above it.
    EXPECT_LE(stamp, after + 1);
    EXPECT_GE(seconds, before / 1000);
    EXPECT_LE(seconds, after / 1000 + 1);
}

TEST(UtilityDateTime, DisplayFormats) {
    // The 999 milliseconds must be dropped, since rounding would show second 04.
    const ClockReading reading = local_days{2024y / 3 / 9} + 7h + 5min + 3s + 999ms;
    EXPECT_EQ(DateTime::FormatDateTime(reading), "2024-03-09 07:05:03");
    EXPECT_EQ(DateTime::FormatDate(reading), "2024-03-09");
    EXPECT_EQ(DateTime::FormatDateTime(ClockReading{}), "1970-01-01 00:00:00");
}

TEST_F(UtilityDateTimeLocal, StampsBecomeLocalReadings) {
    // 2024-03-09 23:30:00.250 UTC is 2024-03-10 07:30:00.250 eight hours east.
    constexpr std::int64_t stamp = 1'710'027'000'250;
    EXPECT_EQ(DateTime::FormatDateTime(DateTime::TimeStampToTime(stamp)), "2024-03-10 07:30:00");
    EXPECT_EQ(DateTime::FormatDate(DateTime::TimeStampToTimeSecond(stamp / 1000)), "2024-03-10");
    // The reading is taken as it is, so a local date-time's stamp carries the zone's offset.
    EXPECT_EQ(DateTime::GetTimeStamp(DateTime::TimeStampToTime(stamp)), stamp + 8 * 3600 * 1000);
    // One millisecond before the epoch reads 07:59:59.999 on 1970-01-01 in this zone.
    EXPECT_EQ(DateTime::GetTimeStamp(DateTime::TimeStampToTime(-1)), 8 * 3600 * 1000 - 1);
}

TEST_F(UtilityDateTimeLocal, NowIsTheLocalReadingOfTheCurrentTime) {
    const auto expected = DateTime::GetTimeStamp() + 8 * 3600 * 1000;
    // The clock is read twice, so the two values may differ by the time between the reads.
    EXPECT_NEAR(static_cast<double>(DateTime::GetTimeStamp(DateTime::Now())), static_cast<double>(expected),
                1000.0);
}

}  // namespace
