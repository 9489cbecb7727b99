/*
 * Converts the moment of a daily claim to and from a single 64-bit number and decides whether
 * today's claim is still open. IsUnclaimed decodes the stored number and compares local calendar
 * dates, so elapsed hours play no part. A value that Decode turns down counts as no claim at all.
 */
#include "screens/daily/daily_stamp.h"

#include <ctime>
#include <string>

#include "framework/utility/debug.h"

namespace Varnex {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// This is the sign bit, so whatever Encode returns is negative and can't collide with the 0 that
// stands for no claim.
constexpr std::uint64_t LocalKindBit = std::uint64_t{1} << 63;
// Ticks from 0001-01-01 to the Unix epoch.
constexpr std::int64_t EpochTicks = 621'355'968'000'000'000;
// The ticks of the earliest and the latest moment the system clock can hold.
constexpr std::int64_t MinTicks =
    std::chrono::duration_cast<Ticks>(std::chrono::system_clock::duration::min()).count() + EpochTicks + 1;
// One tick inside the limit, as at the lower end, so the conversion back in Decode stays within
// the clock's range.
constexpr std::int64_t MaxTicks =
    std::chrono::duration_cast<Ticks>(std::chrono::system_clock::duration::max()).count() + EpochTicks - 1;

}  // namespace

// Anything finer than a tick of 100 ns is dropped. The Unix epoch itself encodes as EpochTicks
// with the top bit set.
std::int64_t DailyStamp::Encode(Moment moment) {
    const std::int64_t ticks =
        std::chrono::duration_cast<Ticks>(moment.time_since_epoch()).count() + EpochTicks;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | LocalKindBit);
}

std::optional<DailyStamp::Moment> DailyStamp::Decode(std::int64_t stored) {
    if (stored == 0) {
        return std::nullopt;
    }
    // Clearing the bit means a value stored without it decodes to the same moment.
    const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) & ~LocalKindBit);
    // On a nanosecond clock a stored 5 is far below MinTicks and is refused here, before the
    // subtraction and scaling below.
    if (ticks < MinTicks || ticks > MaxTicks) {
        OrventFramework::Utility::Debug::LogWarning("DailyStamp.Decode = " + std::to_string(stored) +
                                                    " is no moment; counted as no claim");
        return std::nullopt;
    }
    return Moment(std::chrono::duration_cast<Moment::duration>(Ticks(ticks - EpochTicks)));
}

// Uses the time zone the device has now, also for a moment stored earlier. The tm fields count
// years from 1900 and months from 0, so 124 and 0 mean January 2024.
std::chrono::year_month_day DailyStamp::LocalDate(Moment moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    return std::chrono::year_month_day(std::chrono::year(local.tm_year + 1900),
                                       std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                       std::chrono::day(static_cast<unsigned>(local.tm_mday)));
}

// A claim at 23:59 leaves the next one open at 00:01, while one made at 00:01 still blocks at
// 23:59.
bool DailyStamp::IsUnclaimed(Moment now, std::int64_t stored) {
    const auto last = Decode(stored);
    return !last || LocalDate(now) != LocalDate(*last);
}

}  // namespace Varnex
