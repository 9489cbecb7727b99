#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace Varnex {

// The stored form of the moment of the last daily claim: 100-nanosecond ticks since
// 0001-01-01 00:00 UTC with the top bit set to mark a local-time value, as older saves hold it.
// 0 means no claim has been made.
class DailyStamp final {
  public:
    using Moment = std::chrono::system_clock::time_point;

    static std::int64_t Encode(Moment moment);
    // The moment a stored value stands for; none for 0 (no claim yet) and for values no clock
    // could have written.
    static std::optional<Moment> Decode(std::int64_t stored);
    // The calendar date of a moment on the device's local clock.
    static std::chrono::year_month_day LocalDate(Moment moment);
    // Today is unclaimed unless the last claim fell on today's local calendar date.
    static bool IsUnclaimed(Moment now, std::int64_t stored);
};

}  // namespace Varnex
