/*
 * Checks how a moment is packed into a 64-bit integer, read back, and used to decide whether
 * today's reward is still open. Encode and Decode must be exact inverses down to the microsecond,
 * and a value that does not decode counts as no claim. IsUnclaimed compares dates on the local
 * calendar, so the test moments are built from local clock readings.
 */
#include "screens/daily/daily_stamp.h"

#include <gtest/gtest.h>

#include <ctime>

namespace Varnex {
namespace {

using Moment = DailyStamp::Moment;

// A moment given as a reading of the local clock.
Moment Local(int year, int month, int day, int hour = 12) {
    // The tm struct counts years from 1900 and months from zero, so 5 March 2026 becomes 126, 2
    // and 5. The -1 leaves it to mktime to find out whether summer time applies.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

TEST(DailyStampTest, StoresTicksSinceYearOneWithTheLocalMarkAndReadsThemBack) {
    const Moment epoch{};
    // The number is the count of 100-nanosecond ticks from year one to the Unix epoch; the top bit
    // is the local mark.
    EXPECT_EQ(DailyStamp::Encode(epoch),
              static_cast<std::int64_t>(621'355'968'000'000'000ULL | (std::uint64_t{1} << 63)));
    // Adds 1.234567 seconds, so the round trip would fail if the fraction of a second were
    // dropped.
    const Moment moment = Local(2026, 12, 23, 9) + std::chrono::microseconds(1234567);
    // The mark is the sign bit, so a stamp written by Encode reads as a negative number.
    EXPECT_LT(DailyStamp::Encode(moment), 0);
    EXPECT_EQ(DailyStamp::Decode(DailyStamp::Encode(moment)), moment);
}

TEST(DailyStampTest, NothingStoredAndValuesNoClockWroteCountAsNoClaim) {
    // Zero is the empty state. 1 and INT64_MAX lack the top bit that Encode sets, and -1 has it
    // but with all the other bits set too.
    for (const std::int64_t stored : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, INT64_MAX}) {
        EXPECT_EQ(DailyStamp::Decode(stored), std::nullopt) << stored;
        EXPECT_TRUE(DailyStamp::IsUnclaimed(Local(2027, 1, 1, 10), stored)) << stored;
    }
}

TEST(DailyStampTest, TodayIsClaimedOnlyOnTheSameLocalCalendarDate) {
    // The rows rule out shortcuts: 15 hours apart on one date is claimed, one hour across midnight
    // is not. The others share the day of the month, the day and month, or the weekday, and still
    // count as new days.
    const struct {
        Moment last;
        Moment now;
        bool unclaimed;
    } cases[] = {
        {Local(2026, 3, 5, 8), Local(2026, 3, 5, 23), false},
        {Local(2026, 3, 5, 23), Local(2026, 3, 6, 0), true},
        {Local(2026, 3, 5, 12), Local(2026, 4, 5, 12), true},
        {Local(2025, 3, 5, 12), Local(2026, 3, 5, 12), true},
        {Local(2026, 3, 5, 12), Local(2026, 3, 12, 12), true},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(DailyStamp::IsUnclaimed(entry.now, DailyStamp::Encode(entry.last)), entry.unclaimed);
    }
}

}  // namespace
}  // namespace Varnex
