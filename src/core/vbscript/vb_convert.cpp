#include "vbscript/vb_convert.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "common/hex_digit.h"

namespace quodex::vb {

std::string ErrorText(std::int32_t number) {
    switch (number) {
        case 5:
            return "Invalid procedure call or argument";
        case 6:
            return "Overflow";
        case 7:
            return "Out of memory";
        case 9:
            return "Subscript out of range";
        case 10:
            return "This array is fixed or temporarily locked";
        case 11:
            return "Division by zero";
        case 13:
            return "Type mismatch";
        case 28:
            return "Out of stack space";
        case 35:
            return "Sub or Function not defined";
        case 91:
            return "Object variable not set";
        case 94:
            return "Invalid use of Null";
        case 424:
            return "Object required";
        case 429:
            return "ActiveX component can't create object";
        case 438:
            return "Object doesn't support this property or method";
        case 440:
            return "Automation error";
        case 450:
            return "Wrong number of arguments or invalid property assignment";
        case 451:
            return "Object not a collection";
        case 457:
            return "This key is already associated with an element of this collection";
        case 500:
            return "Variable is undefined";
        case 501:
            return "Illegal assignment";
        case 1002:
            return "Syntax error";
        case 1024:
            return "Statement expected";
        case 1025:
            return "Expected end of statement";
        case 32811:
            return "Element not found";
        default:
            return "Unknown runtime error";
    }
}

void Throw(std::int32_t number) {
    throw VbError{number, ErrorText(number), {}};
}

Value Dereference(const Value& value) {
    const Value::Object* object = value.ObjectRef();
    if (object == nullptr || !*object) {
        return value;
    }
    Value result = (*object)->Invoke(-1, InvokeKind::Get, {});
    // A default member may itself give an object; a few steps cover any sane chain.
    for (int depth = 0; depth < 8; ++depth) {
        const Value::Object* inner = result.ObjectRef();
        if (inner == nullptr || !*inner) {
            return result;
        }
        result = (*inner)->Invoke(-1, InvokeKind::Get, {});
    }
    Throw(438);
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The value behind an object, or the value itself; Nothing and arrays cannot stand for a
// plain value.
const Value& Plain(const Value& value, Value& scratch) {
    if (value.IsObject()) {
        if (!*value.ObjectRef()) {
            Throw(91);
        }
        scratch = Dereference(value);
        return scratch;
    }
    return value;
}

bool InDateRange(double days) {
    return days >= kMinDate && days < kMaxDate + 1;
}

// Rounds half to even, as the integer conversions do.
double RoundEven(double d) {
    double r = std::round(d);
    if (std::fabs(d - std::trunc(d)) == 0.5) {
        r = 2.0 * std::round(d / 2.0);
    }
    return r;
}

std::int64_t ToInt64Checked(const Value& value, std::int64_t lo, std::int64_t hi) {
    const Value::Data& data = value.data();
    switch (data.index()) {
        case 3:
            return std::get<std::int16_t>(data);
        case 4:
            return std::get<std::int32_t>(data);
        case 5:
            return std::get<std::uint8_t>(data);
        default:
            break;
    }
    double d = RoundEven(ToDouble(value));
    if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi))) {
        Throw(6);
    }
    return static_cast<std::int64_t>(d);
}

}  // namespace

bool ParseNumber(std::string_view text, double* out) {
    std::size_t i = 0;
    std::size_t n = text.size();
    while (i < n && IsBlank(text[i])) {
        ++i;
    }
    while (n > i && IsBlank(text[n - 1])) {
        --n;
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
        while (i < n && IsBlank(text[i])) {
            ++i;
        }
    }
    if (i >= n) {
        return false;
    }
    if (text[i] == '&') {
        ++i;
        int base = 8;
        if (i < n && Lower(text[i]) == 'h') {
            base = 16;
            ++i;
        } else if (i < n && Lower(text[i]) == 'o') {
            ++i;
        }
        if (i >= n) {
            return false;
        }
        std::uint64_t bits = 0;
        std::size_t digits = 0;
        for (; i < n; ++i, ++digits) {
            char c = Lower(text[i]);
            const int digit = HexDigitValue(c);
            const int v = digit < 0 ? 99 : digit;
            if (v >= base) {
                return false;
            }
            bits = bits * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(v);
            if (bits > 0xFFFFFFFFu) {
                return false;
            }
        }
        // As in literals: what fits 16 bits is an Integer, so &HFFFF is -1.
        bool shortForm = bits <= 0xFFFF && (base == 16 ? digits <= 4 : digits <= 6);
        double value = shortForm ? static_cast<double>(static_cast<std::int16_t>(bits))
                                 : static_cast<double>(static_cast<std::int32_t>(bits));
        *out = negative ? -value : value;
        return true;
    }
    std::size_t start = i;
    std::size_t mantissaDigits = 0;
    while (i < n && IsDigit(text[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        return false;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < n && IsDigit(text[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) {
            return false;
        }
    }
    if (i != n) {
        return false;
    }
    double value = 0;
    auto [end, ec] = std::from_chars(text.data() + start, text.data() + n, value);
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as 0; overflow is no number.
        std::string copy(text.substr(start, n - start));
        value = std::strtod(copy.c_str(), nullptr);
        if (std::isinf(value)) {
            return false;
        }
    } else if (ec != std::errc() || end != text.data() + n) {
        return false;
    }
    *out = negative ? -value : value;
    return true;
}

double ToDouble(const Value& value) {
    const Value::Data& data = value.data();
    switch (data.index()) {
        case 0:
            return 0;
        case 1:
            Throw(94);
        case 2:
            return std::get<bool>(data) ? -1 : 0;
        case 3:
            return std::get<std::int16_t>(data);
        case 4:
            return std::get<std::int32_t>(data);
        case 5:
            return std::get<std::uint8_t>(data);
        case 6:
            return std::get<double>(data);
        case 7:
            return std::get<VbDate>(data).days;
        case 8: {
            double d = 0;
            if (!ParseNumber(std::get<std::string>(data), &d)) {
                Throw(13);
            }
            return d;
        }
        case 9: {
            Value scratch;
            return ToDouble(Plain(value, scratch));
        }
        default:
            Throw(13);
    }
}

std::int32_t ToLong(const Value& value) {
    return static_cast<std::int32_t>(ToInt64Checked(value, std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max()));
}

std::int16_t ToInteger(const Value& value) {
    std::int64_t v = ToInt64Checked(value, std::numeric_limits<std::int16_t>::min(),
                                    std::numeric_limits<std::int16_t>::max());
    if (v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max()) {
        Throw(6);
    }
    return static_cast<std::int16_t>(v);
}

std::uint8_t ToByte(const Value& value) {
    std::int64_t v = ToInt64Checked(value, 0, 255);
    if (v < 0 || v > 255) {
        Throw(6);
    }
    return static_cast<std::uint8_t>(v);
}

bool ToBool(const Value& value) {
    const Value::Data& data = value.data();
    switch (data.index()) {
        case 0:
            return false;
        case 2:
            return std::get<bool>(data);
        case 8: {
            const std::string& s = std::get<std::string>(data);
            std::string_view t = s;
            while (!t.empty() && IsBlank(t.front())) {
                t.remove_prefix(1);
            }
            while (!t.empty() && IsBlank(t.back())) {
                t.remove_suffix(1);
            }
            auto equals = [&](std::string_view word) {
                if (t.size() != word.size()) {
                    return false;
                }
                for (std::size_t k = 0; k < t.size(); ++k) {
                    if (Lower(t[k]) != word[k]) {
                        return false;
                    }
                }
                return true;
            };
            if (equals("true")) {
                return true;
            }
            if (equals("false")) {
                return false;
            }
            return ToDouble(value) != 0;
        }
        case 9: {
            Value scratch;
            return ToBool(Plain(value, scratch));
        }
        default:
            return ToDouble(value) != 0;
    }
}

std::string NumberText(double number) {
    if (number == 0) {
        return "0";
    }
    if (std::isnan(number)) {
        return "-1.#IND";
    }
    if (std::isinf(number)) {
        return number > 0 ? "1.#INF" : "-1.#INF";
    }
    if (std::fabs(number) < 1e15 && number == std::trunc(number)) {
        return std::to_string(static_cast<std::int64_t>(number));
    }
    // 15 significant digits: "d.ddddddddddddddde+XX".
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", number);
    std::string_view text(buf);
    bool negative = text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    std::size_t e = text.find('e');
    std::string digits;
    digits.reserve(15);
    for (char c : text.substr(0, e)) {
        if (IsDigit(c)) {
            digits += c;
        }
    }
    int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int count = static_cast<int>(digits.size());
    std::string result = negative ? "-" : "";
    // Fixed form while it needs no more than 15 decimals and the number is not tiny.
    bool fixed = exponent < 15 && (exponent >= 0 || (exponent >= -5 && count - exponent - 1 <= 15));
    if (fixed) {
        if (exponent >= 0) {
            if (count <= exponent + 1) {
                result += digits;
                result.append(static_cast<std::size_t>(exponent + 1 - count), '0');
            } else {
                result.append(digits, 0, static_cast<std::size_t>(exponent + 1));
                result += '.';
                result.append(digits, static_cast<std::size_t>(exponent + 1));
            }
        } else {
            result += "0.";
            result.append(static_cast<std::size_t>(-exponent - 1), '0');
            result += digits;
        }
        return result;
    }
    result += digits[0];
    if (count > 1) {
        result += '.';
        result.append(digits, 1);
    }
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    result += exp;
    return result;
}

// Civil-date arithmetic over the proleptic Gregorian calendar, counted from 1 March of year 0
// so leap days fall at the end of each cycle.
namespace {

constexpr std::int64_t kEpochShift = 693899;  // 30 December 1899 from 1 March of year 0

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    y -= m <= 2 ? 1 : 0;
    std::int64_t era = FloorDiv(y, 400);
    std::int64_t yoe = y - era * 400;
    std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - kEpochShift;
}

void CivilFromDays(std::int64_t z, int* year, int* month, int* day) {
    z += kEpochShift;
    std::int64_t era = FloorDiv(z, 146097);
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    *year = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    *month = static_cast<int>(m);
    *day = static_cast<int>(d);
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

double DayNumber(std::int64_t year, std::int64_t month, std::int64_t day) {
    std::int64_t m0 = month - 1;
    year += FloorDiv(m0, 12);
    m0 -= FloorDiv(m0, 12) * 12;
    return static_cast<double>(DaysFromCivil(year, m0 + 1, 1) + (day - 1));
}

VbDate MakeDate(double dayNumber, double time) {
    return VbDate{dayNumber >= 0 ? dayNumber + time : dayNumber - time};
}

DateParts SplitDate(VbDate date) {
    double whole = std::trunc(date.days);
    double fraction = std::fabs(date.days - whole);
    auto day = static_cast<std::int64_t>(whole);
    auto seconds = static_cast<std::int64_t>(std::llround(fraction * 86400.0));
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

int FullYear(int year, int digits) {
    if (digits <= 2) {
        return year < 30 ? 2000 + year : 1900 + year;
    }
    return year;
}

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
    bool hasDate = ScanDate(s, &year, &month, &day);
    s.SkipBlanks();
    bool hasTime = ScanTime(s, &hour, &minute, &second);
    s.SkipBlanks();
    if ((!hasDate && !hasTime) || !s.AtEnd()) {
        return false;
    }
    double dayNumber = 0;
    if (hasDate) {
        if (month < 1 || month > 12 || year < 100 || year > 9999 || day < 1 ||
            day > DaysInMonth(year, month)) {
            return false;
        }
        dayNumber = DayNumber(year, month, day);
    }
    *out = MakeDate(dayNumber, (hour * 3600 + minute * 60 + second) / 86400.0);
    return true;
}

VbDate ToDate(const Value& value) {
    const Value::Data& data = value.data();
    switch (data.index()) {
        case 1:
            Throw(94);
        case 7:
            return std::get<VbDate>(data);
        case 8: {
            VbDate date;
            if (!ParseDate(std::get<std::string>(data), &date)) {
                Throw(13);
            }
            return date;
        }
        case 9: {
            Value scratch;
            return ToDate(Plain(value, scratch));
        }
        case 10:
            Throw(13);
        default: {
            double days = ToDouble(value);
            if (!InDateRange(days)) {
                Throw(6);
            }
            return VbDate{days};
        }
    }
}

std::string ToString(const Value& value) {
    const Value::Data& data = value.data();
    switch (data.index()) {
        case 0:
            return {};
        case 1:
            Throw(94);
        case 2:
            return std::get<bool>(data) ? "True" : "False";
        case 3:
            return std::to_string(std::get<std::int16_t>(data));
        case 4:
            return std::to_string(std::get<std::int32_t>(data));
        case 5:
            return std::to_string(std::get<std::uint8_t>(data));
        case 6:
            return NumberText(std::get<double>(data));
        case 7:
            return DateText(std::get<VbDate>(data));
        case 8:
            return std::get<std::string>(data);
        case 9: {
            Value scratch;
            return ToString(Plain(value, scratch));
        }
        default:
            Throw(13);
    }
}

bool IsAscii(std::string_view text) {
    const char* p = text.data();
    std::size_t n = text.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if ((word & 0x8080808080808080ull) != 0) {
            return false;
        }
    }
    for (; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) >= 0x80) {
            return false;
        }
    }
    return true;
}

namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::size_t CharCount(std::string_view text) {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        DecodeUtf8(text, &pos);
        ++count;
    }
    return count;
}

std::size_t CharOffset(std::string_view text, std::size_t index) {
    std::size_t pos = 0;
    for (std::size_t k = 0; k < index && pos < text.size(); ++k) {
        DecodeUtf8(text, &pos);
    }
    return pos;
}

char32_t DecodeUtf8(std::string_view text, std::size_t* pos) {
    std::size_t i = *pos;
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        *pos = i + 1;
        return lead;
    }
    std::size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                                                        : 1;
    if (length == 1 || i + length > text.size()) {
        *pos = i + 1;
        return lead;
    }
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if (!IsContinuation(text[i + k])) {
            *pos = i + 1;
            return lead;
        }
        c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    *pos = i + length;
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

// Latin Extended-A pairs letters as (upper, lower) from an even or an odd code point.
bool PairedFromEven(char32_t c) {
    return (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
}
bool PairedFromOdd(char32_t c) {
    return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
}

char32_t UpperChar(char32_t c) {
    if (c >= 'a' && c <= 'z') {
        return c - 0x20;
    }
    if (c < 0xB5) {
        return c;
    }
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F)) {
        return c - 0x20;
    }
    if (c == 0xFF) {
        return 0x178;
    }
    if (c == 0x3C2) {
        return 0x3A3;
    }
    if (c >= 0x450 && c <= 0x45F) {
        return c - 0x50;
    }
    if ((PairedFromEven(c) && (c & 1) == 1) || (PairedFromOdd(c) && (c & 1) == 0)) {
        return c - 1;
    }
    return c;
}

char32_t LowerChar(char32_t c) {
    if (c >= 'A' && c <= 'Z') {
        return c + 0x20;
    }
    if (c < 0xC0) {
        return c;
    }
    if ((c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    if (c == 0x178) {
        return 0xFF;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    if ((PairedFromEven(c) && (c & 1) == 0) || (PairedFromOdd(c) && (c & 1) == 1)) {
        return c + 1;
    }
    return c;
}

template <class Map>
std::string MapText(std::string_view text, char (*ascii)(char), Map map) {
    std::string out(text);
    if (IsAscii(text)) {
        for (char& c : out) {
            c = ascii(c);
        }
        return out;
    }
    out.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t start = pos;
        char32_t c = DecodeUtf8(text, &pos);
        // A stray byte decodes as itself; it is no letter to map.
        char32_t m = (c >= 0x80 && pos - start == 1) ? c : map(c);
        if (m == c) {
            out.append(text, start, pos - start);
        } else {
            AppendUtf8(out, m);
        }
    }
    return out;
}

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c;
}

}  // namespace

std::string UpperText(std::string_view text) {
    return MapText(text, UpperAscii, UpperChar);
}

std::string LowerText(std::string_view text) {
    return MapText(text, Lower, LowerChar);
}

// ---- Operators ----

namespace {

// A number as the arithmetic operators see it: its rank decides the result's type.
enum Rank { kByte, kInteger, kLong, kDouble };

struct Operand {
    Rank rank = kInteger;
    bool date = false;
    bool boolean = false;
    std::int64_t i = 0;  // when rank < kDouble
    double d = 0;        // when rank == kDouble

    double AsDouble() const { return rank == kDouble ? d : static_cast<double>(i); }
};

Operand ToOperand(const Value& value) {
    const Value::Data& data = value.data();
    Operand op;
    switch (data.index()) {
        case 0:
            return op;
        case 2:
            op.i = std::get<bool>(data) ? -1 : 0;
            op.boolean = true;
            return op;
        case 3:
            op.i = std::get<std::int16_t>(data);
            return op;
        case 4:
            op.rank = kLong;
            op.i = std::get<std::int32_t>(data);
            return op;
        case 5:
            op.rank = kByte;
            op.i = std::get<std::uint8_t>(data);
            return op;
        case 6:
            op.rank = kDouble;
            op.d = std::get<double>(data);
            return op;
        case 7:
            op.rank = kDouble;
            op.date = true;
            op.d = std::get<VbDate>(data).days;
            return op;
        case 8:
            op.rank = kDouble;
            if (!ParseNumber(std::get<std::string>(data), &op.d)) {
                Throw(13);
            }
            return op;
        case 9: {
            Value scratch;
            const Value& plain = Plain(value, scratch);
            if (plain.IsNull()) {
                Throw(94);
            }
            return ToOperand(plain);
        }
        default:
            Throw(13);
    }
}

// The narrowest type from rank up that holds r.
Value FitInteger(std::int64_t r, Rank rank) {
    if (rank == kByte && r >= 0 && r <= 255) {
        return Value(static_cast<std::uint8_t>(r));
    }
    if (rank <= kInteger && r >= std::numeric_limits<std::int16_t>::min() &&
        r <= std::numeric_limits<std::int16_t>::max()) {
        return Value(static_cast<std::int16_t>(r));
    }
    if (r >= std::numeric_limits<std::int32_t>::min() &&
        r <= std::numeric_limits<std::int32_t>::max()) {
        return Value(static_cast<std::int32_t>(r));
    }
    return Value(static_cast<double>(r));
}

Value CheckedDouble(double d) {
    if (!std::isfinite(d)) {
        Throw(6);
    }
    return Value(d);
}

Value CheckedDate(double d) {
    if (!InDateRange(d)) {
        Throw(6);
    }
    return Value(VbDate{d});
}

enum class ArithOp { Add, Subtract, Multiply };

Value Arithmetic(ArithOp op, const Value& a, const Value& b) {
    if (a.IsNull() || b.IsNull()) {
        return Value(VbNull{});
    }
    Operand x = ToOperand(a);
    Operand y = ToOperand(b);
    Rank rank = std::max(x.rank, y.rank);
    if (rank < kDouble) {
        std::int64_t r = op == ArithOp::Add        ? x.i + y.i
                         : op == ArithOp::Subtract ? x.i - y.i
                                                   : x.i * y.i;
        return FitInteger(r, rank);
    }
    double p = x.AsDouble();
    double q = y.AsDouble();
    double r = op == ArithOp::Add ? p + q : op == ArithOp::Subtract ? p - q : p * q;
    if (op == ArithOp::Add && (x.date || y.date)) {
        return CheckedDate(r);
    }
    if (op == ArithOp::Subtract && (x.date != y.date)) {
        return CheckedDate(r);
    }
    return CheckedDouble(r);
}

// The bitwise operand: Long, or Integer / Byte when both sides are that narrow.
Rank BitRank(const Operand& x, const Operand& y) {
    Rank rank = std::max(x.rank, y.rank);
    return rank >= kLong ? kLong : rank;
}

std::int64_t BitValue(const Value& v, const Operand& op) {
    if (op.rank == kDouble) {
        return ToLong(v);
    }
    if (op.rank == kLong || op.i < std::numeric_limits<std::int32_t>::min() ||
        op.i > std::numeric_limits<std::int32_t>::max()) {
        return ToLong(v);
    }
    return op.i;
}

Value BitResult(std::int64_t r, Rank rank) {
    if (rank == kByte) {
        return Value(static_cast<std::uint8_t>(r & 0xFF));
    }
    if (rank == kInteger) {
        return Value(static_cast<std::int16_t>(r));
    }
    return Value(static_cast<std::int32_t>(r));
}

enum class LogicOp { And, Or, Xor, Eqv, Imp };

std::int64_t ApplyLogic(LogicOp op, std::int64_t p, std::int64_t q) {
    switch (op) {
        case LogicOp::And:
            return p & q;
        case LogicOp::Or:
            return p | q;
        case LogicOp::Xor:
            return p ^ q;
        case LogicOp::Eqv:
            return ~(p ^ q);
        case LogicOp::Imp:
            return ~p | q;
    }
    return 0;
}

Value Logic(LogicOp op, const Value& a, const Value& b) {
    Value sa;
    Value sb;
    const Value& pa = a.IsObject() ? Plain(a, sa) : a;
    const Value& pb = b.IsObject() ? Plain(b, sb) : b;
    bool nullA = pa.IsNull();
    bool nullB = pb.IsNull();
    if (nullA || nullB) {
        if (nullA && nullB) {
            return Value(VbNull{});
        }
        // The known side decides when it forces the answer: False And x, True Or x,
        // False Imp x, x Imp True.
        const Value& known = nullA ? pb : pa;
        Operand k = ToOperand(known);
        std::int64_t bits = BitValue(known, k);
        bool isBool = std::holds_alternative<bool>(known.data());
        Rank rank = isBool ? kInteger : (k.rank >= kLong ? kLong : k.rank);
        auto result = [&](std::int64_t r) { return isBool ? Value(r != 0) : BitResult(r, rank); };
        switch (op) {
            case LogicOp::And:
                if (bits == 0) {
                    return result(0);
                }
                break;
            case LogicOp::Or:
                if (bits == -1 || (rank == kByte && bits == 0xFF)) {
                    return result(bits);
                }
                break;
            case LogicOp::Imp:
                if (nullB && bits == 0) {
                    return result(-1);
                }
                if (nullA && (bits == -1 || (rank == kByte && bits == 0xFF))) {
                    return result(bits);
                }
                break;
            default:
                break;
        }
        return Value(VbNull{});
    }
    if (std::holds_alternative<bool>(pa.data()) && std::holds_alternative<bool>(pb.data())) {
        std::int64_t r =
            ApplyLogic(op, std::get<bool>(pa.data()) ? -1 : 0, std::get<bool>(pb.data()) ? -1 : 0);
        return Value(r != 0);
    }
    Operand x = ToOperand(pa);
    Operand y = ToOperand(pb);
    Rank rank = BitRank(x, y);
    return BitResult(ApplyLogic(op, BitValue(pa, x), BitValue(pb, y)), rank);
}

int CompareBytes(std::string_view a, std::string_view b, bool textCompare) {
    if (textCompare && !(IsAscii(a) && IsAscii(b))) {
        return CompareBytes(LowerText(a), LowerText(b), false);
    }
    if (!textCompare) {
        int c = a.compare(b);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t k = 0; k < n; ++k) {
        auto p = static_cast<unsigned char>(Lower(a[k]));
        auto q = static_cast<unsigned char>(Lower(b[k]));
        if (p != q) {
            return p < q ? -1 : 1;
        }
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

template <class T>
int Sign(T p, T q) {
    return p < q ? -1 : p > q ? 1 : 0;
}

int OrderPlain(const Value& a, const Value& b, bool textCompare) {
    const std::string* sa = a.String();
    const std::string* sb = b.String();
    if (sa != nullptr && sb != nullptr) {
        return CompareBytes(*sa, *sb, textCompare);
    }
    if (a.IsArray() || b.IsArray() || a.IsObject() || b.IsObject()) {
        Throw(13);
    }
    if (a.IsNull() || b.IsNull()) {
        Throw(94);
    }
    if (sa != nullptr || sb != nullptr) {
        const std::string& s = sa != nullptr ? *sa : *sb;
        const Value& other = sa != nullptr ? b : a;
        int flip = sa != nullptr ? -1 : 1;  // the result as other vs s, flipped for s vs other
        if (other.IsEmpty()) {
            return flip * CompareBytes("", s, textCompare);
        }
        double d = 0;
        if (ParseNumber(s, &d)) {
            return flip * Sign(ToDouble(other), d);
        }
        return flip * -1;  // a number is less than a text
    }
    Operand x = ToOperand(a);
    Operand y = ToOperand(b);
    if (x.rank < kDouble && y.rank < kDouble) {
        return Sign(x.i, y.i);
    }
    return Sign(x.AsDouble(), y.AsDouble());
}

}  // namespace

Value Add(const Value& a, const Value& b) {
    const Value::Data& da = a.data();
    const Value::Data& db = b.data();
    if (da.index() == 3 && db.index() == 3) {
        return FitInteger(std::int64_t{std::get<std::int16_t>(da)} + std::get<std::int16_t>(db),
                          kInteger);
    }
    if (da.index() == 6 && db.index() == 6) {
        return CheckedDouble(std::get<double>(da) + std::get<double>(db));
    }
    const std::string* sa = a.String();
    const std::string* sb = b.String();
    if (sa != nullptr && sb != nullptr) {
        std::string r;
        r.reserve(sa->size() + sb->size());
        r += *sa;
        r += *sb;
        return Value(std::move(r));
    }
    // Empty + text is the text.
    if (sa != nullptr && b.IsEmpty()) {
        return a;
    }
    if (sb != nullptr && a.IsEmpty()) {
        return b;
    }
    return Arithmetic(ArithOp::Add, a, b);
}

Value Subtract(const Value& a, const Value& b) {
    return Arithmetic(ArithOp::Subtract, a, b);
}

Value Multiply(const Value& a, const Value& b) {
    return Arithmetic(ArithOp::Multiply, a, b);
}

Value Divide(const Value& a, const Value& b) {
    if (a.IsNull() || b.IsNull()) {
        return Value(VbNull{});
    }
    double p = ToOperand(a).AsDouble();
    double q = ToOperand(b).AsDouble();
    if (q == 0) {
        Throw(p == 0 ? 6 : 11);  // 0/0 overflows, as in VBScript
    }
    return CheckedDouble(p / q);
}

namespace {

enum class IntDivOp { Divide, Modulo };

Value IntegerDivision(IntDivOp op, const Value& a, const Value& b) {
    if (a.IsNull() || b.IsNull()) {
        return Value(VbNull{});
    }
    Operand x = ToOperand(a);
    Operand y = ToOperand(b);
    Rank rank = BitRank(x, y);
    std::int64_t p = BitValue(a, x);
    std::int64_t q = BitValue(b, y);
    if (q == 0) {
        Throw(11);
    }
    std::int64_t r = op == IntDivOp::Divide ? p / q : p % q;
    if (r > std::numeric_limits<std::int32_t>::max()) {
        Throw(6);
    }
    return FitInteger(r, rank);
}

}  // namespace

Value IntDivide(const Value& a, const Value& b) {
    return IntegerDivision(IntDivOp::Divide, a, b);
}

Value Modulo(const Value& a, const Value& b) {
    return IntegerDivision(IntDivOp::Modulo, a, b);
}

Value Power(const Value& a, const Value& b) {
    if (a.IsNull() || b.IsNull()) {
        return Value(VbNull{});
    }
    double p = ToOperand(a).AsDouble();
    double q = ToOperand(b).AsDouble();
    if (p == 0 && q < 0) {
        Throw(5);
    }
    double r = std::pow(p, q);
    if (std::isnan(r)) {
        Throw(5);
    }
    return CheckedDouble(r);
}

Value Negate(const Value& a) {
    if (a.IsNull()) {
        return Value(VbNull{});
    }
    Operand x = ToOperand(a);
    if (x.rank < kDouble) {
        return FitInteger(-x.i, x.rank == kByte ? kInteger : x.rank);
    }
    if (x.date) {
        return CheckedDate(-x.d);
    }
    return Value(-x.d == 0 ? 0.0 : -x.d);
}

Value Concat(const Value& a, const Value& b) {
    const std::string* sa = a.String();
    const std::string* sb = b.String();
    if (sa != nullptr && sb != nullptr) {
        std::string r;
        r.reserve(sa->size() + sb->size());
        r += *sa;
        r += *sb;
        return Value(std::move(r));
    }
    if (a.IsNull() && b.IsNull()) {
        return Value(VbNull{});
    }
    std::string r = a.IsNull() ? std::string() : ToString(a);
    if (!b.IsNull()) {
        r += ToString(b);
    }
    return Value(std::move(r));
}

Value And(const Value& a, const Value& b) {
    return Logic(LogicOp::And, a, b);
}
Value Or(const Value& a, const Value& b) {
    return Logic(LogicOp::Or, a, b);
}
Value Xor(const Value& a, const Value& b) {
    return Logic(LogicOp::Xor, a, b);
}
Value Eqv(const Value& a, const Value& b) {
    return Logic(LogicOp::Eqv, a, b);
}
Value Imp(const Value& a, const Value& b) {
    return Logic(LogicOp::Imp, a, b);
}

Value Not(const Value& a) {
    Value scratch;
    const Value& p = a.IsObject() ? Plain(a, scratch) : a;
    if (p.IsNull()) {
        return Value(VbNull{});
    }
    if (const bool* b = std::get_if<bool>(&p.data())) {
        return Value(!*b);
    }
    Operand x = ToOperand(p);
    Rank rank = x.rank >= kLong ? kLong : x.rank;
    return BitResult(~BitValue(p, x), rank);
}

int Order(const Value& a, const Value& b, bool textCompare) {
    Value sa;
    Value sb;
    const Value& pa = a.IsObject() ? Plain(a, sa) : a;
    const Value& pb = b.IsObject() ? Plain(b, sb) : b;
    return OrderPlain(pa, pb, textCompare);
}

Value Compare(CompareOp op, const Value& a, const Value& b, bool textCompare) {
    Value sa;
    Value sb;
    const Value& pa = a.IsObject() ? Plain(a, sa) : a;
    const Value& pb = b.IsObject() ? Plain(b, sb) : b;
    if (pa.IsNull() || pb.IsNull()) {
        return Value(VbNull{});
    }
    int c = OrderPlain(pa, pb, textCompare);
    switch (op) {
        case CompareOp::Equal:
            return Value(c == 0);
        case CompareOp::NotEqual:
            return Value(c != 0);
        case CompareOp::Less:
            return Value(c < 0);
        case CompareOp::LessEqual:
            return Value(c <= 0);
        case CompareOp::Greater:
            return Value(c > 0);
        case CompareOp::GreaterEqual:
            return Value(c >= 0);
    }
    return Value(false);
}

int CompareText(std::string_view a, std::string_view b, bool textCompare) {
    return CompareBytes(a, b, textCompare);
}

bool SameObject(const Value& a, const Value& b) {
    const Value::Object* p = a.ObjectRef();
    const Value::Object* q = b.ObjectRef();
    if (p == nullptr || q == nullptr) {
        Throw(424);
    }
    return p->get() == q->get();
}

bool IsTrue(const Value& condition) {
    if (condition.IsNull()) {
        return false;
    }
    if (const bool* b = std::get_if<bool>(&condition.data())) {
        return *b;
    }
    if (condition.IsObject()) {
        Value scratch;
        const Value& plain = Plain(condition, scratch);
        return plain.IsNull() ? false : ToBool(plain);
    }
    return ToBool(condition);
}

}  // namespace quodex::vb
