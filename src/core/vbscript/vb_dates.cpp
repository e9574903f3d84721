/*
 * Converts between calendar dates, text and day counts from 30 December 1899. DayNumber and
 * MakeDate build a date, SplitDate takes one apart through CivilFromDays, and DateText prints the
 * parts. ParseDate runs ScanDate and then ScanTime over one shared DateScanner; each puts the
 * cursor back where it began when it fails, so the next step sees the same text. ScanTime checks
 * its own ranges, but ScanDate leaves that to ParseDate.
 */
#include "vbscript/vb_dates.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "vbscript/vb_convert_support.h"

namespace quodex::vb {

using detail::IsBlank;
using detail::IsDigit;
using detail::Lower;

// Civil-date arithmetic over the proleptic Gregorian calendar, counted from 1 March of year 0
// so leap days fall at the end of each cycle.
namespace {

constexpr std::int64_t kEpochShift = 693899;  // 30 December 1899 from 1 March of year 0

// Rounds down where C++ division rounds toward zero: FloorDiv(-1, 12) is -1, not 0. Months below 1
// and days before the first era depend on it.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// January and February count as months 10 and 11 (March is 0) of the year before. 30 December 1899
// gives era 4, yoe 299, doy 304 and doe 109511; 4 * 146097 + 109511 is 693899, which the shift
// turns into day 0.
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    y -= m <= 2 ? 1 : 0;
    std::int64_t era = FloorDiv(y, 400);
    std::int64_t yoe = y - era * 400;
    // (153 * n + 2) / 5 is the number of days before month n counted from March: 0, 31, 61, 92 and
    // so on, with no table.
    std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - kEpochShift;
}

void CivilFromDays(std::int64_t z, int* year, int* month, int* day) {
    z += kEpochShift;
    std::int64_t era = FloorDiv(z, 146097);
    std::int64_t doe = z - era * 146097;
    // Leap days come out before the division by 365, or the last day of a leap cycle would fall
    // into the next year. Day 1460 of an era, a 29 February, gives (1460 - 1) / 365 = 3, not 4.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    *year = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    *month = static_cast<int>(m);
    *day = static_cast<int>(d);
}

// The month must be 1 to 12, since it indexes the table unchecked.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

double DayNumber(std::int64_t year, std::int64_t month, std::int64_t day) {
    // Counting months from 0 lets whole years carry over: month 13 becomes 12, one year on and
    // January; month 0 becomes -1, one year back and December. The day is added to the first of
    // that month, so it needs no carrying of its own.
    std::int64_t m0 = month - 1;
    year += FloorDiv(m0, 12);
    m0 -= FloorDiv(m0, 12) * 12;
    return static_cast<double>(DaysFromCivil(year, m0 + 1, 1) + (day - 1));
}

VbDate MakeDate(double dayNumber, double time) {
    // Below zero the time is taken away, so 6:00 AM on day -1 is -1.25. SplitDate reverses this by
    // truncating toward zero and using the fraction without its sign.
    return VbDate{dayNumber >= 0 ? dayNumber + time : dayNumber - time};
}

DateParts SplitDate(VbDate date) {
    double whole = std::trunc(date.days);
    double fraction = std::fabs(date.days - whole);
    auto day = static_cast<std::int64_t>(whole);
    auto seconds = static_cast<std::int64_t>(std::llround(fraction * 86400.0));
    // A time within half a second of midnight rounds up to 86400, which would read as hour 24; it
    // becomes 0:00:00 of the next day.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++day;
    }
    DateParts parts;
    CivilFromDays(day, &parts.year, &parts.month, &parts.day);
    parts.hour = static_cast<int>(seconds / 3600);
    parts.minute = static_cast<int>(seconds / 60 % 60);
    parts.second = static_cast<int>(seconds % 60);
    // Day 0 was a Saturday.
    parts.weekday = static_cast<int>((day % 7 + 7 + 6) % 7 + 1);
    // The added 7 keeps the weekday in range for negative days: day -1 gives (-1 + 7 + 6) % 7 + 1
    // = 6, a Friday.
    return parts;
}

// Fixed to the English (US) forms whatever the machine's locale, so scripts behave alike
// everywhere.
std::string DateText(VbDate date) {
    DateParts p = SplitDate(date);
    double whole = std::trunc(date.days);
    bool hasDate = whole != 0;
    bool hasTime = p.hour != 0 || p.minute != 0 || p.second != 0;
    char buf[64];
    std::string result;
    if (hasDate) {
        std::snprintf(buf, sizeof buf, "%d/%d/%d", p.month, p.day, p.year);
        result = buf;
    }
    // Day 0 alone prints as midnight.
    if (hasTime || !hasDate) {
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
        std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", hour12, p.minute, p.second,
                      p.hour < 12 ? "AM" : "PM");
        if (hasDate) {
            result += ' ';
            result += buf;
        } else {
            result = buf;
        }
    }
    return result;
}

namespace {

// A forward cursor over text it does not own, so the text must outlive it. Pos and Seek let a
// caller try one form and go back.
class DateScanner {
  public:
    explicit DateScanner(std::string_view text) : text_(text) {}

    void SkipBlanks() {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) {
            ++pos_;
        }
    }
    bool AtEnd() const { return pos_ >= text_.size(); }
    std::size_t Pos() const { return pos_; }
    void Seek(std::size_t pos) { pos_ = pos; }
    bool Accept(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Digits as a number; the count of digits read (0 when none).
    int Number(int* value) {
        // Stopping at nine digits keeps the value within an int; a tenth digit stays unread for
        // the caller to trip over.
        int count = 0;
        std::int64_t v = 0;
        while (pos_ < text_.size() && IsDigit(text_[pos_]) && count < 9) {
            v = v * 10 + (text_[pos_] - '0');
            ++pos_;
            ++count;
        }
        *value = static_cast<int>(v);
        return count;
    }
    std::string Word() {
        std::string word;
        while (pos_ < text_.size() && ((text_[pos_] >= 'a' && text_[pos_] <= 'z') ||
                                       (text_[pos_] >= 'A' && text_[pos_] <= 'Z'))) {
            word += Lower(text_[pos_]);
            ++pos_;
        }
        return word;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Expects a lower-case word, as Word gives it. Only the full name or exactly three letters match,
// so "sep" is 9 but "sept" is 0, meaning no month.
int MonthFromName(const std::string& word) {
    static constexpr std::string_view kMonths[] = {"january",   "february", "march",    "april",
                                                   "may",       "june",     "july",     "august",
                                                   "september", "october",  "november", "december"};
    if (word.size() < 3) {
        return 0;
    }
    for (int m = 0; m < 12; ++m) {
        if (word == kMonths[m] || (word.size() == 3 && kMonths[m].substr(0, 3) == word)) {
            return m + 1;
        }
    }
    return 0;
}

bool IsWeekdayName(const std::string& word) {
    static constexpr std::string_view kDays[] = {"sunday",   "monday", "tuesday", "wednesday",
                                                 "thursday", "friday", "saturday"};
    if (word.size() < 3) {
        return false;
    }
    for (std::string_view day : kDays) {
        if (word == day || (word.size() == 3 && day.substr(0, 3) == word)) {
            return true;
        }
    }
    return false;
}

// The number of digits typed decides, not the value: "29" is 2029 and "30" is 1930, while "029"
// stays 29 and ParseDate then rejects it.
int FullYear(int year, int digits) {
    if (digits <= 2) {
        return year < 30 ? 2000 + year : 1900 + year;
    }
    return year;
}

// The outputs are set only on success, and may still hold an impossible date such as month 13.
bool ScanDate(DateScanner& s, int* year, int* month, int* day) {
    std::size_t start = s.Pos();
    int a = 0;
    int b = 0;
    int c = 0;
    int na = s.Number(&a);
    if (na > 0) {
        // Y-M-D, M/D/Y, M-D-Y or D Month Y.
        char sep = s.Accept('-') ? '-' : s.Accept('/') ? '/' : 0;
        if (sep != 0) {
            int nb = s.Number(&b);
            if (nb > 0 && s.Accept(sep)) {
                int nc = s.Number(&c);
                if (nc > 0) {
                    // Three or more digits in front mean the year comes first: "2027-1-4" and
                    // "1/4/2027" are the same day.
                    if (na >= 3) {
                        *year = a;
                        *month = b;
                        *day = c;
                    } else {
                        *month = a;
                        *day = b;
                        *year = FullYear(c, nc);
                    }
                    return true;
                }
            }
            s.Seek(start);
            return false;
        }
        s.SkipBlanks();
        int m = MonthFromName(s.Word());
        s.Accept('.');
        s.SkipBlanks();
        s.Accept(',');
        s.SkipBlanks();
        // A time such as "3:04 PM" also starts with a number; with no month name after it, the
        // scan fails here and ScanTime gets the text from the start.
        int nc = m != 0 ? s.Number(&c) : 0;
        if (nc > 0) {
            *day = a;
            *month = m;
            *year = FullYear(c, nc);
            return true;
        }
        s.Seek(start);
        return false;
    }
    std::string word = s.Word();
    // A weekday is read and dropped, and must be followed by a month name: "Monday, January 4,
    // 2027".
    if (IsWeekdayName(word)) {
        s.SkipBlanks();
        s.Accept(',');
        s.SkipBlanks();
        word = s.Word();
    }
    int m = MonthFromName(word);
    if (m == 0) {
        s.Seek(start);
        return false;
    }
    s.Accept('.');
    s.SkipBlanks();
    if (s.Number(&b) == 0) {
        s.Seek(start);
        return false;
    }
    s.SkipBlanks();
    s.Accept(',');
    s.SkipBlanks();
    int nc = s.Number(&c);
    if (nc == 0) {
        s.Seek(start);
        return false;
    }
    *month = m;
    *day = b;
    *year = FullYear(c, nc);
    return true;
}

// Needs a colon or an AM/PM mark, so "15:04" and "3 PM" are times but a lone "3" is not.
bool ScanTime(DateScanner& s, int* hour, int* minute, int* second) {
    std::size_t start = s.Pos();
    int h = 0;
    int m = 0;
    int sec = 0;
    if (s.Number(&h) == 0) {
        return false;
    }
    bool colon = false;
    if (s.Accept(':')) {
        colon = true;
        if (s.Number(&m) == 0) {
            s.Seek(start);
            return false;
        }
        if (s.Accept(':') && s.Number(&sec) == 0) {
            s.Seek(start);
            return false;
        }
    }
    std::size_t beforeMeridiem = s.Pos();
    s.SkipBlanks();
    std::string word = s.Word();
    bool am = word == "am" || word == "a";
    bool pm = word == "pm" || word == "p";
    if (!am && !pm) {
        // The word was not AM or PM, so it is given back; ParseDate then finds text left over and
        // fails.
        s.Seek(beforeMeridiem);
        if (!colon) {
            s.Seek(start);
            return false;
        }
    } else {
        if (h < 1 || h > 12) {
            if (!(h == 0 && am)) {
                s.Seek(start);
                return false;
            }
        }
        // 12 AM becomes hour 0 and 12 PM hour 12, since 12 % 12 is 0 before the afternoon's 12 is
        // added.
        h = h % 12 + (pm ? 12 : 0);
    }
    if (h > 23 || m > 59 || sec > 59) {
        s.Seek(start);
        return false;
    }
    *hour = h;
    *minute = m;
    *second = sec;
    return true;
}

}  // namespace

bool ParseDate(std::string_view text, VbDate* out) {
    DateScanner s(text);
    s.SkipBlanks();
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // The date must come before the time. A text with only a time keeps day number 0.
    bool hasDate = ScanDate(s, &year, &month, &day);
    s.SkipBlanks();
    bool hasTime = ScanTime(s, &hour, &minute, &second);
    s.SkipBlanks();
    if ((!hasDate && !hasTime) || !s.AtEnd()) {
        return false;
    }
    double dayNumber = 0;
    if (hasDate) {
        // DayNumber would roll 31 February into March, so impossible dates are refused first. The
        // month is tested before DaysInMonth uses it as an index.
        if (month < 1 || month > 12 || year < 100 || year > 9999 || day < 1 ||
            day > DaysInMonth(year, month)) {
            return false;
        }
        dayNumber = DayNumber(year, month, day);
    }
    *out = MakeDate(dayNumber, (hour * 3600 + minute * 60 + second) / 86400.0);
    return true;
}

}  // namespace quodex::vb
