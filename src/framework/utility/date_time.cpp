/*
 * Converts between Unix stamps and clock readings and renders times as text. A stamp comes from a
 * reading's nanosecond count, rounded half to even, while the way back adds the device's UTC
 * offset at that instant. Count-down texts go through a small placeholder parser, and the date
 * formatters build on one another. Nothing is kept between calls.
 */
#include "framework/utility/date_time.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <optional>

namespace OrventFramework::Utility {
namespace {

using std::chrono::nanoseconds;

// Divides with rounding to the nearest, ties going to the even quotient. With a unit of 1'000'000,
// 2'500'000 gives 2 and 3'500'000 gives 4.
std::int64_t RoundHalfEven(std::int64_t value, std::int64_t unit) {
    std::int64_t quotient = value / unit;
    std::int64_t remainder = value % unit;
    // Division truncates toward zero, so a negative value is moved to the floor first and the
    // remainder lies in [0, unit). For -1'500'000 this turns -1 and -500'000 into -2 and 500'000,
    // a tie that stays at the even -2.
    if (remainder < 0) {
        remainder += unit;
        --quotient;
    }
    const std::int64_t twice = remainder * 2;
    // The oddness test compares with 0 because an odd negative quotient leaves -1, not 1.
    if (twice > unit || (twice == unit && quotient % 2 != 0)) {
        ++quotient;
    }
    return quotient;
}

std::int64_t Nanoseconds(ClockReading time) {
    return std::chrono::duration_cast<nanoseconds>(time.time_since_epoch()).count();
}

// Relabels the system clock's count as a zoneless reading without adding an offset, so its stamp
// is true Unix time.
ClockReading UtcNow() {
    return ClockReading(std::chrono::system_clock::now().time_since_epoch());
}

// Looks up the UTC offset that applies at `instant` itself, so daylight saving follows the
// converted date and not today's. Only the lookup uses whole seconds, floored so that times before
// 1970 also round down; the offset is added to the full instant, which keeps the fraction.
ClockReading LocalReading(std::chrono::sys_time<nanoseconds> instant) {
    const std::time_t seconds = std::chrono::floor<std::chrono::seconds>(instant).time_since_epoch().count();
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto reading = instant.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff);
    return ClockReading(std::chrono::duration_cast<ClockReading::duration>(reading));
}

// .NET-style "D" formatting: at least `width` digits, the sign in front of the padding.
std::string DecimalText(std::int64_t value, int width) {
    // Negating in unsigned arithmetic keeps the smallest 64-bit value from overflowing.
    const auto magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

struct Placeholder {
    std::size_t index;
    int width;
    std::size_t length;  // of the whole "{...}"
};

// Reads at most six digits and moves `position` past them, which keeps the number well inside int.
// A seventh digit is left unread, so ReadPlaceholder finds no closing brace and rejects the whole
// placeholder.
std::optional<std::size_t> ReadNumber(std::string_view text, std::size_t& position) {
    const std::size_t start = position;
    std::size_t number = 0;
    while (position < text.size() && text[position] >= '0' && text[position] <= '9' && position - start < 6) {
        number = number * 10 + static_cast<std::size_t>(text[position] - '0');
        ++position;
    }
    if (position == start) {
        return std::nullopt;
    }
    return number;
}

// Reads "{n}" or "{n:Dk}" at the start of `text`.
std::optional<Placeholder> ReadPlaceholder(std::string_view text) {
    // The caller has already matched the opening brace at index 0.
    std::size_t position = 1;
    const auto index = ReadNumber(text, position);
    if (!index) {
        return std::nullopt;
    }
    // Width 0 means no padding, and "{n:D}" without digits ends up the same.
    int width = 0;
    if (position + 1 < text.size() && text[position] == ':' &&
        (text[position + 1] == 'D' || text[position + 1] == 'd')) {
        position += 2;
        width = static_cast<int>(ReadNumber(text, position).value_or(0));
    }
    if (position >= text.size() || text[position] != '}') {
        return std::nullopt;
    }
    return Placeholder{*index, width, position + 1};
}

// A format that does not parse is copied as it stands rather than failing the caller's screen.
std::string FillFormat(std::string_view format, std::initializer_list<std::int64_t> values) {
    std::string result;
    std::size_t position = 0;
    while (position < format.size()) {
        const auto placeholder =
            format[position] == '{' ? ReadPlaceholder(format.substr(position)) : std::nullopt;
        // An index beyond the values is treated like a parse failure: only the brace is copied
        // here, and the rest follows character by character.
        if (placeholder && placeholder->index < values.size()) {
            result += DecimalText(values.begin()[placeholder->index], placeholder->width);
            position += placeholder->length;
        } else {
            result += format[position++];
        }
    }
    return result;
}

}  // namespace

std::int64_t DateTime::GetTimeStamp() {
    return GetTimeStamp(UtcNow());
}

std::int64_t DateTime::GetTimeStamp(ClockReading time) {
    return RoundHalfEven(Nanoseconds(time), 1'000'000);
}

std::int64_t DateTime::GetTimeStampSecond() {
    return GetTimeStampSecond(UtcNow());
}

std::int64_t DateTime::GetTimeStampSecond(ClockReading time) {
    return RoundHalfEven(Nanoseconds(time), 1'000'000'000);
}

ClockReading DateTime::TimeStampToTime(std::int64_t timeStamp) {
    return LocalReading(std::chrono::sys_time<nanoseconds>(std::chrono::milliseconds(timeStamp)));
}

ClockReading DateTime::TimeStampToTimeSecond(std::int64_t timeStamp) {
    return LocalReading(std::chrono::sys_time<nanoseconds>(std::chrono::seconds(timeStamp)));
}

ClockReading DateTime::Now() {
    return LocalReading(std::chrono::system_clock::now());
}

std::string DateTime::FormatLeftTimeToMinutes(std::int64_t left, std::string_view format) {
    return FillFormat(format, {left / 60, left % 60});
}

// For 3725 seconds the parts are 1, 125 / 60 = 2 and 5, giving "01:02:05"; the minutes version
// gives "62:05".
std::string DateTime::FormatLeftTimeToHoure(std::int64_t left, std::string_view format) {
    return FillFormat(format, {left / 3600, left % 3600 / 60, left % 60});
}

std::string DateTime::FormatDateTime(ClockReading time) {
    // Flooring to the day keeps the time of day non-negative for readings before 1970. Fractions
    // of a second are cut off, so 23:59:59.9 shows as 23:59:59 and never runs into the next day.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::hh_mm_ss clock(std::chrono::floor<std::chrono::seconds>(time - day));
    char text[16];
    std::snprintf(text, sizeof text, " %02d:%02d:%02d", static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
    return FormatDate(time) + text;
}

std::string DateTime::FormatFileStamp(ClockReading time) {
    std::string stamp = FormatDateTime(time);
    std::replace_if(
        stamp.begin(), stamp.end(), [](char c) { return c == ' ' || c == ':'; }, '-');
    return stamp;
}

std::string DateTime::FormatDate(ClockReading time) {
    const std::chrono::year_month_day date(std::chrono::floor<std::chrono::days>(time));
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace OrventFramework::Utility
