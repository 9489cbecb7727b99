#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace OrventFramework::Utility {

// A date-time as the system passes it around: a calendar clock reading with no zone attached. A
// local reading and a UTC reading are both just readings; which one a value holds is the caller's
// knowledge, and turning one into a stamp takes the reading as it is.
using ClockReading = std::chrono::local_time<std::chrono::system_clock::duration>;

// Unix time stamps, local date-times, the count-down texts and the two display formats.
class DateTime final {
  public:
    // Milliseconds from the epoch to now (UTC), rounded half to even.
    static std::int64_t GetTimeStamp();
    // Milliseconds from the epoch to the reading of `time`, rounded half to even.
    static std::int64_t GetTimeStamp(ClockReading time);
    static std::int64_t GetTimeStampSecond();
    static std::int64_t GetTimeStampSecond(ClockReading time);

    // The device's local reading of a Unix time in milliseconds / seconds.
    static ClockReading TimeStampToTime(std::int64_t timeStamp);
    static ClockReading TimeStampToTimeSecond(std::int64_t timeStamp);
    // The device's local time now.
    static ClockReading Now();

    // `left` seconds split into minutes and seconds (minutes not capped), or hours, minutes and
    // seconds, filled into a format with "{n}" and "{n:Dk}" placeholders.
    static std::string FormatLeftTimeToMinutes(std::int64_t left, std::string_view format = "{0:D2}:{1:D2}");
    static std::string FormatLeftTimeToHoure(std::int64_t left,
                                             std::string_view format = "{0:D2}:{1:D2}:{2:D2}");

    // "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-dd", the forms every displayed and logged time takes.
    static std::string FormatDateTime(ClockReading time);
    static std::string FormatDate(ClockReading time);
    // "yyyy-MM-dd-HH-mm-ss": a time in a file name, sorting by time and free of path characters.
    static std::string FormatFileStamp(ClockReading time);
};

}  // namespace OrventFramework::Utility
