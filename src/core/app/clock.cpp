/*
 * Converts moments to local calendar fields and back, and writes such fields as zero-padded text.
 * The fields stop at whole seconds, so a round trip loses the fraction.
 */
#include "app/clock.h"

#include <cstdio>
#include <ctime>

namespace quodex {

const Clock& DefaultClock() {
    // Created on the first call and kept until the program ends, so the reference stays valid.
    static const SystemClock clock;
    return clock;
}

LocalDateTime ToLocalDateTime(TimePoint moment) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    // std::tm counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

TimePoint FromLocalDateTime(const LocalDateTime& dateTime) {
    std::tm local{};
    local.tm_year = dateTime.year - 1900;
    local.tm_mon = dateTime.month - 1;
    local.tm_mday = dateTime.day;
    local.tm_hour = dateTime.hour;
    local.tm_min = dateTime.minute;
    local.tm_sec = dateTime.second;
    // A negative value lets mktime work out whether daylight-saving time applies.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

std::string FormatDateTime(const LocalDateTime& d) {
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day,
                  d.hour, d.minute, d.second);
    return text;
}

std::string FormatCompactDate(const LocalDateTime& d) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
    return text;
}

std::string FormatTimeOfDay(const LocalDateTime& d) {
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", d.hour, d.minute, d.second);
    return text;
}

}  // namespace quodex
