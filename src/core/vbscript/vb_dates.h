#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vbscript/vb_value.h"

namespace quodex::vb {

// The dates VBScript keeps: 1 January 100 to 31 December 9999.
inline constexpr double kMinDate = -657434;
inline constexpr double kMaxDate = 2958465;

// A date's calendar parts (proleptic Gregorian), the time rounded to the second.
struct DateParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 7;  // 1 Sunday ... 7 Saturday
};
DateParts SplitDate(VbDate date);
// The day number of a calendar date; month and day may run over (month 13 is January of the
// next year, day 0 the last day of the month before), as DateSerial takes them.
double DayNumber(std::int64_t year, std::int64_t month, std::int64_t day);
// A day number and a fraction of a day as one date (before 1899 the fraction counts forward
// from the day, as VBScript keeps it).
VbDate MakeDate(double dayNumber, double time);
// The date's text as CStr gives it, in the English (US) forms whatever the machine's locale:
// "1/4/2027", "3:04:05 PM", "1/4/2027 3:04:05 PM"; day 0 alone is "12:00:00 AM".
std::string DateText(VbDate date);
// Whether text reads as a date (ToDate's forms, also month names: "January 4, 2027",
// "4 Jan 2027", an optional leading weekday), and which.
bool ParseDate(std::string_view text, VbDate* out);

}  // namespace quodex::vb
