/*
 * Implements the date and time built-ins: reading the clock, taking dates apart, building them,
 * date arithmetic and formatting. Arguments are coerced with ToDate and split into calendar parts
 * or into a day number with seconds; the result is computed on those and joined again as a VbDate.
 * Functions that take a date apart or do arithmetic on it give Null for a Null date, while those
 * that build, name or format fail with 94. Required arguments are indexed without a test, so the
 * caller must have checked the argument count; optional ones are looked up by args.size().
 */
#include "vbscript/vb_builtin_support.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "vbscript/vb_convert.h"
#include "vbscript/vb_dates.h"

namespace quodex::vb::detail {

namespace {

constexpr double kSecondsPerDay = 86400.0;

// Reads the clock once, so the calendar fields and the fraction belong to the same moment. The
// fraction, in seconds to the millisecond, is returned apart because std::tm holds only whole
// seconds.
std::tm LocalNow(double* fraction) {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto since = now.time_since_epoch();
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since).count() % 1000;
    *fraction = static_cast<double>(millis < 0 ? millis + 1000 : millis) / 1000.0;
    return local;
}

// The share of a day that has passed: 6:00:00 is 21600 / 86400 = 0.25.
double TimeOfDay(std::int64_t hour, std::int64_t minute, std::int64_t second) {
    return static_cast<double>(hour * 3600 + minute * 60 + second) / kSecondsPerDay;
}

// The parts of a date argument; false for Null (the function then gives Null).
bool DateArg(const Value& arg, DateParts* parts) {
    if (IsNullArg(arg)) {
        return false;
    }
    *parts = SplitDate(ToDate(arg));
    return true;
}

// The field is a template argument, so one body with one Null rule serves Year through Second.
template <int DateParts::*Field>
Value DatePartOf(Args args, BuiltinContext&) {
    DateParts parts;
    if (!DateArg(args[0], &parts)) {
        return Value(VbNull{});
    }
    return Integer(parts.*Field);
}

// Reads an optional first day of the week, 1 for Sunday to 7 for Saturday. A missing argument and
// 0 both give 1, so callers can use the result in their arithmetic without a special case.
std::int64_t FirstDayArg(Args args, std::size_t i) {
    if (i >= args.size()) {
        return 1;
    }
    std::int64_t first = LongArg(args[i]);
    if (first < 0 || first > 7) {
        Throw(5);
    }
    return first == 0 ? 1 : first;  // the system's first day: Sunday
}

// Week ("w") and WeekOfYear ("ww") differ in both users: DateAdd steps by single days for Week and
// by seven for WeekOfYear, while DateDiff counts full seven-day spans for the first and week
// starts crossed for the second.
enum class Interval { Year, Quarter, Month, Day, Week, WeekOfYear, Hour, Minute, Second };

// Matches the whole name without regard to case. "y" and "d" share Interval::Day, so both add or
// count days. An unknown name fails with 5, and Null with 94 from ToString.
Interval IntervalArg(const Value& arg) {
    std::string name = Lowered(ToString(arg));
    static const std::pair<std::string_view, Interval> kNames[] = {
        {"yyyy", Interval::Year},     {"q", Interval::Quarter}, {"m", Interval::Month},
        {"y", Interval::Day},         {"d", Interval::Day},     {"w", Interval::Week},
        {"ww", Interval::WeekOfYear}, {"h", Interval::Hour},    {"n", Interval::Minute},
        {"s", Interval::Second},
    };
    for (const auto& [text, interval] : kNames) {
        if (name == text) {
            return interval;
        }
    }
    Throw(5);
}

// A date's day number (whole days from 30 December 1899, also before it) and its seconds.
struct DayAndSeconds {
    std::int64_t day;
    std::int64_t seconds;
};

// Keeps day and time as separate whole numbers, so sums and differences stay exact and also work
// for days below zero.
DayAndSeconds Split(VbDate date) {
    DateParts p = SplitDate(date);
    return {static_cast<std::int64_t>(DayNumber(p.year, p.month, p.day)),
            p.hour * 3600 + p.minute * 60 + p.second};
}

// Has the same limits as ToDate but fails with 5 rather than 6, since here a computed result is
// out of range and not a converted number. The negated test refuses NaN too.
VbDate CheckedDate(double days) {
    if (!(days >= kMinDate && days < kMaxDate + 1)) {
        Throw(5);
    }
    return VbDate{days};
}

// Division in C++ truncates toward zero, which would merge the units on both sides of zero. Here
// -1 / 86400 gives -1, so a second before day 0 belongs to day -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// For functions that cannot answer with Null: a Null part is an error, not a Null result.
std::int64_t DatePartArg(const Value& arg) {
    if (IsNullArg(arg)) {
        Throw(94);
    }
    return LongArg(arg);
}

constexpr std::string_view kMonthNames[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
constexpr std::string_view kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};

}  // namespace

// Built from the local clock's fields, so it starts again at 0 at midnight; 02:30:15.25 gives
// 9015.25.
double SecondsSinceMidnight() {
    double fraction = 0;
    std::tm local = LocalNow(&fraction);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

// The fraction is dropped, so the result holds whole seconds; only Timer gives parts of a second.
Value FnNow(Args, BuiltinContext&) {
    double fraction = 0;
    std::tm t = LocalNow(&fraction);
    return Value(MakeDate(DayNumber(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday),
                          TimeOfDay(t.tm_hour, t.tm_min, t.tm_sec)));
}

Value FnDate(Args, BuiltinContext&) {
    double fraction = 0;
    std::tm t = LocalNow(&fraction);
    return Value(VbDate{DayNumber(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday)});
}

Value FnTime(Args, BuiltinContext&) {
    double fraction = 0;
    std::tm t = LocalNow(&fraction);
    return Value(VbDate{TimeOfDay(t.tm_hour, t.tm_min, t.tm_sec)});
}

Value FnTimer(Args, BuiltinContext&) {
    return Value(SecondsSinceMidnight());
}

Value FnYear(Args args, BuiltinContext& context) {
    return DatePartOf<&DateParts::year>(args, context);
}
Value FnMonth(Args args, BuiltinContext& context) {
    return DatePartOf<&DateParts::month>(args, context);
}
Value FnDay(Args args, BuiltinContext& context) {
    return DatePartOf<&DateParts::day>(args, context);
}
Value FnHour(Args args, BuiltinContext& context) {
    return DatePartOf<&DateParts::hour>(args, context);
}
Value FnMinute(Args args, BuiltinContext& context) {
    return DatePartOf<&DateParts::minute>(args, context);
}
Value FnSecond(Args args, BuiltinContext& context) {
    return DatePartOf<&DateParts::second>(args, context);
}

Value FnWeekday(Args args, BuiltinContext&) {
    // Read before the date, so a bad first day fails with 5 even when the date is Null.
    std::int64_t first = FirstDayArg(args, 1);
    DateParts parts;
    if (!DateArg(args[0], &parts)) {
        return Value(VbNull{});
    }
    // Adding 7 keeps the remainder from going negative. With Monday first (2), Wednesday (4) gives
    // 2 + 1 = 3 and Sunday (1) gives 6 + 1 = 7.
    return Integer((parts.weekday - first + 7) % 7 + 1);
}

Value FnDateAdd(Args args, BuiltinContext&) {
    Interval interval = IntervalArg(args[0]);
    // The two Nulls differ: a Null amount is an error, while a Null date makes the result Null.
    if (IsNullArg(args[1])) {
        Throw(94);
    }
    double amount = ToDouble(args[1]);
    if (IsNullArg(args[2])) {
        return Value(VbNull{});
    }
    VbDate date = ToDate(args[2]);
    // Bounds the amount before the cast and refuses NaN. Even 1e10 weeks are about 6e15 seconds,
    // below 2^53, so the sums of whole seconds in addSeconds stay exact in a double.
    if (!(std::fabs(amount) < 1e10)) {
        Throw(5);
    }
    auto n = static_cast<std::int64_t>(RoundHalfEven(amount));
    DateParts p = SplitDate(date);
    double time = TimeOfDay(p.hour, p.minute, p.second);
    auto addMonths = [&](std::int64_t months) {
        // Counts months from January of year 0, so adding months carries into the year by itself.
        // 31 January 2023 plus one month is 24277, which is year 2023 and month 2; the day is then
        // cut to 28.
        std::int64_t total = p.year * 12 + (p.month - 1) + months;
        // Subtracting 11 first makes the division round down for negative totals, which keeps
        // month within 1 to 12: a total of -1 is month 12 of year -1.
        std::int64_t year = total >= 0 ? total / 12 : (total - 11) / 12;
        std::int64_t month = total - year * 12 + 1;
        // The day stays, or becomes the month's last.
        std::int64_t last =
            static_cast<std::int64_t>(DayNumber(year, month + 1, 1) - DayNumber(year, month, 1));
        if (year < 100 || year > 9999) {
            Throw(5);
        }
        return Value(CheckedDate(
            MakeDate(DayNumber(year, month, std::min<std::int64_t>(p.day, last)), time).days));
    };
    DayAndSeconds ds = Split(date);
    auto addSeconds = [&](double seconds) {
        double total = static_cast<double>(ds.day) * kSecondsPerDay +
                       static_cast<double>(ds.seconds) + seconds;
        // Rounding down borrows a day when the time goes below midnight: day 10 at 01:00 less two
        // hours is 860400 seconds, giving day 9 and a rest of 82800, or 23:00.
        double day = std::floor(total / kSecondsPerDay);
        double rest = total - day * kSecondsPerDay;
        return Value(CheckedDate(MakeDate(day, rest / kSecondsPerDay).days));
    };
    switch (interval) {
        case Interval::Year:
            return addMonths(n * 12);
        case Interval::Quarter:
            return addMonths(n * 3);
        case Interval::Month:
            return addMonths(n);
        // A step of "w" is one calendar day, the same as "d"; weekends are not skipped.
        case Interval::Day:
        case Interval::Week:
            return addSeconds(static_cast<double>(n) * kSecondsPerDay);
        case Interval::WeekOfYear:
            return addSeconds(static_cast<double>(n) * 7 * kSecondsPerDay);
        case Interval::Hour:
            return addSeconds(static_cast<double>(n) * 3600);
        case Interval::Minute:
            return addSeconds(static_cast<double>(n) * 60);
        case Interval::Second:
            return addSeconds(static_cast<double>(n));
    }
    return Value();
}

// DateDiff counts the interval's boundaries crossed between the two dates.
Value FnDateDiff(Args args, BuiltinContext&) {
    Interval interval = IntervalArg(args[0]);
    std::int64_t first = FirstDayArg(args, 3);
    if (IsNullArg(args[1]) || IsNullArg(args[2])) {
        return Value(VbNull{});
    }
    VbDate d1 = ToDate(args[1]);
    VbDate d2 = ToDate(args[2]);
    DateParts p1 = SplitDate(d1);
    DateParts p2 = SplitDate(d2);
    DayAndSeconds a = Split(d1);
    DayAndSeconds b = Split(d2);
    std::int64_t r = 0;
    switch (interval) {
        case Interval::Year:
            // Only the calendar years count, so 31 December to the next day is already 1. Quarters
            // and months below work in the same way on a running number.
            r = p2.year - p1.year;
            break;
        case Interval::Quarter:
            r = (p2.year * 4 + (p2.month - 1) / 3) - (p1.year * 4 + (p1.month - 1) / 3);
            break;
        case Interval::Month:
            r = (p2.year * 12 + p2.month) - (p1.year * 12 + p1.month);
            break;
        case Interval::Day:
            r = b.day - a.day;
            break;
        case Interval::Week:
            // Counts full spans of seven days without regard to the weekday or the time, truncated
            // toward zero.
            r = (b.day - a.day) / 7;
            break;
        // Counts how often the first day of the week is reached. With Sunday first, day 7 falls in
        // week 0 and day 8 in week 1, so that single step gives 1 where "w" gives 0.
        case Interval::WeekOfYear:
            // Day 1 (31 December 1899) was a Sunday.
            r = FloorDiv(b.day - first, 7) - FloorDiv(a.day - first, 7);
            break;
        case Interval::Hour:
            // Both moments are rounded down to their hour before subtracting, so 10:59:59 to
            // 11:00:00 is 1 and 11:00:00 to 11:59:59 is 0. Minutes follow the same rule.
            r = FloorDiv(b.day * 86400 + b.seconds, 3600) -
                FloorDiv(a.day * 86400 + a.seconds, 3600);
            break;
        case Interval::Minute:
            r = FloorDiv(b.day * 86400 + b.seconds, 60) - FloorDiv(a.day * 86400 + a.seconds, 60);
            break;
        case Interval::Second:
            r = (b.day * 86400 + b.seconds) - (a.day * 86400 + a.seconds);
            break;
    }
    // The result must fit a Long. Seconds reach that limit at about 68 years and then fail with 6.
    if (r < std::numeric_limits<std::int32_t>::min() ||
        r > std::numeric_limits<std::int32_t>::max()) {
        Throw(6);
    }
    return Long(r);
}

Value FnDateSerial(Args args, BuiltinContext&) {
    std::int64_t year = DatePartArg(args[0]);
    std::int64_t month = DatePartArg(args[1]);
    std::int64_t day = DatePartArg(args[2]);
    // Two-digit years are placed in a century: 0 to 29 become 2000 to 2029, and 30 to 99 become
    // 1930 to 1999. Other years are taken as given.
    if (year >= 0 && year < 30) {
        year += 2000;
    } else if (year >= 30 && year < 100) {
        year += 1900;
    }
    // Month and day go to DayNumber without a range test; only the resulting day is checked.
    return Value(CheckedDate(DayNumber(year, month, day)));
}

Value FnTimeSerial(Args args, BuiltinContext&) {
    std::int64_t seconds =
        DatePartArg(args[0]) * 3600 + DatePartArg(args[1]) * 60 + DatePartArg(args[2]);
    // Hours, minutes and seconds may each exceed their usual range or be negative, and whole days
    // are split off: 25 hours are 90000 seconds, which is day 1 at 01:00.
    std::int64_t day = FloorDiv(seconds, 86400);
    double time = static_cast<double>(seconds - day * 86400) / kSecondsPerDay;
    return Value(CheckedDate(MakeDate(static_cast<double>(day), time).days));
}

Value FnDateValue(Args args, BuiltinContext&) {
    if (IsNullArg(args[0])) {
        Throw(94);
    }
    DateParts p = SplitDate(ToDate(args[0]));
    return Value(VbDate{DayNumber(p.year, p.month, p.day)});
}

Value FnTimeValue(Args args, BuiltinContext&) {
    if (IsNullArg(args[0])) {
        Throw(94);
    }
    DateParts p = SplitDate(ToDate(args[0]));
    return Value(VbDate{TimeOfDay(p.hour, p.minute, p.second)});
}

Value FnMonthName(Args args, BuiltinContext&) {
    std::int64_t month = DatePartArg(args[0]);
    if (month < 1 || month > 12) {
        Throw(5);
    }
    std::string_view name = kMonthNames[month - 1];
    bool abbreviate = args.size() > 1 && ToBool(args[1]);
    return Value(std::string(abbreviate ? name.substr(0, 3) : name));
}

Value FnWeekdayName(Args args, BuiltinContext&) {
    std::int64_t day = DatePartArg(args[0]);
    if (day < 1 || day > 7) {
        Throw(5);
    }
    bool abbreviate = args.size() > 1 && ToBool(args[1]);
    std::int64_t first = FirstDayArg(args, 2);
    // The day counts from the chosen first day, so both offsets are added before wrapping: day 1
    // with Monday first (2) is index 1, Monday, and day 7 wraps to index 0, Sunday.
    std::string_view name = kDayNames[(day - 1 + first - 1) % 7];
    return Value(std::string(abbreviate ? name.substr(0, 3) : name));
}

// English (US) forms, as CStr uses.

Value FnFormatDateTime(Args args, BuiltinContext&) {
    if (IsNullArg(args[0])) {
        Throw(94);
    }
    VbDate date = ToDate(args[0]);
    std::int64_t format = args.size() > 1 ? LongArg(args[1]) : 0;
    DateParts p = SplitDate(date);
    char buf[96];
    switch (format) {
        case 0:
            return Value(DateText(date));
        case 1:
            // The names are string_views, so each is copied into a temporary string to give %s a
            // terminated text; the temporaries live until the call ends. The form is "Friday,
            // March 05, 2021".
            std::snprintf(buf, sizeof buf, "%s, %s %02d, %d",
                          std::string(kDayNames[p.weekday - 1]).c_str(),
                          std::string(kMonthNames[p.month - 1]).c_str(), p.day, p.year);
            return Value(std::string(buf));
        case 2:
            std::snprintf(buf, sizeof buf, "%d/%d/%d", p.month, p.day, p.year);
            return Value(std::string(buf));
        case 3: {
            // Hours 0 and 12 both show as 12, told apart by AM and PM; 13 shows as 1.
            int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
            std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", hour12, p.minute, p.second,
                          p.hour < 12 ? "AM" : "PM");
            return Value(std::string(buf));
        }
        case 4:
            std::snprintf(buf, sizeof buf, "%02d:%02d", p.hour, p.minute);
            return Value(std::string(buf));
        default:
            Throw(5);
    }
}

}  // namespace quodex::vb::detail
