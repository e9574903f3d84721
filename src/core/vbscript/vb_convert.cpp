/*
 * Coerces script values from one type to another and supplies the error path the coercions fail
 * through. Each coercion switches on the index of the value's variant (0 Empty, 1 Null, 2 Boolean,
 * 3 Integer, 4 Long, 5 Byte, 6 Double, 7 date, 8 string, 9 object, 10 array), so these cases
 * depend on the order of the alternatives in Value::Data. An object is first reduced to a plain
 * value by Plain and Dereference, and the coercion then calls itself on the result. Strings become
 * numbers through ParseNumber, which reports failure by returning false; the coercions turn that
 * into a thrown VbError.
 */
#include "vbscript/vb_convert.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "common/hex_digit.h"
#include "vbscript/vb_convert_support.h"

namespace quodex::vb {

using detail::InDateRange;
using detail::IsBlank;
using detail::IsDigit;
using detail::Lower;
using detail::Plain;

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
        // Throw keeps the number whatever the text, so a number without a case here still reaches
        // the catcher intact, only with this generic wording.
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
        // The chain ends at a plain value or at Nothing, which is handed back as it is. A coercion
        // that gets Nothing back calls itself on it, and Plain then fails with 91.
        const Value::Object* inner = result.ObjectRef();
        if (inner == nullptr || !*inner) {
            return result;
        }
        result = (*inner)->Invoke(-1, InvokeKind::Get, {});
    }
    // Default members that keep giving objects, such as one that returns itself, end here with 438
    // instead of looping forever.
    Throw(438);
}

namespace {

// Rounds half to even, as the integer conversions do.
double RoundEven(double d) {
    double r = std::round(d);
    // std::round takes halves away from zero, so exact halves are redone on half the value: 2.5
    // becomes 1.25, rounds to 1 and gives 2, while 3.5 becomes 1.75, rounds to 2 and gives 4.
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
    // The range is tested after rounding, so for an Integer 32767.4 passes as 32767 but 32767.5
    // becomes 32768 and overflows. The negated form also refuses NaN, for which both comparisons
    // are false; casting it to an integer would be undefined.
    if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi))) {
        Throw(6);
    }
    return static_cast<std::int64_t>(d);
}

}  // namespace

// Works inward from both ends: blanks are trimmed, the sign is taken off, and the rest is read
// either as an "&" literal or as a decimal that must use up the whole text. *out is written only
// on success.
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
        // Blanks may also stand between the sign and the digits, so "- 5" reads as -5.
        while (i < n && IsBlank(text[i])) {
            ++i;
        }
    }
    if (i >= n) {
        return false;
    }
    if (text[i] == '&') {
        ++i;
        // A bare "&" means octal, the same as "&O"; only "&H" changes the base to 16.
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
            // A character that is no hex digit becomes 99, above either base, so the one test
            // below refuses it as well as an 8 or 9 in an octal number.
            const int v = digit < 0 ? 99 : digit;
            if (v >= base) {
                return false;
            }
            bits = bits * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(v);
            // Testing after each digit keeps bits within 32 bits before the next multiplication,
            // so the 64-bit sum cannot wrap however long the text is.
            if (bits > 0xFFFFFFFFu) {
                return false;
            }
        }
        // As in literals: what fits 16 bits is an Integer, so &HFFFF is -1.
        bool shortForm = bits <= 0xFFFF && (base == 16 ? digits <= 4 : digits <= 6);
        // The number of digits matters as well as the value: "&HFFFF" has four and gives -1, while
        // "&H0FFFF" has five and gives 65535. Eight digits wrap the same way at 32 bits, so
        // "&HFFFFFFFF" is -1 too. A minus sign is applied afterwards, which makes "-&HFFFF" 1.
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
    // Digits on either side of the point are enough, so "5." and ".5" are numbers, but "." alone
    // is not.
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
        // An exponent mark needs digits after it: "1e5" passes and "1e" does not.
        if (expDigits == 0) {
            return false;
        }
    }
    if (i != n) {
        return false;
    }
    double value = 0;
    // The scan above has already fixed the syntax, so this only computes the value. It starts
    // after the sign because from_chars does not accept a leading plus.
    auto [end, ec] = std::from_chars(text.data() + start, text.data() + n, value);
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as 0; overflow is no number.
        std::string copy(text.substr(start, n - start));
        // strtod needs a terminated string, hence the copy. It tells the two range errors apart:
        // "1e400" comes back infinite and is refused, "1e-400" comes back as 0.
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
            // Throw does not return, so this case cannot run on into the Boolean one.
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
            // The recursion ends because Plain gives either a non-object or Nothing, and Nothing
            // throws 91 on the next call.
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
    // Needed for a stored Long, which ToInt64Checked passes through unchecked: a Long of 40000 is
    // caught only here.
    if (v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max()) {
        Throw(6);
    }
    return static_cast<std::int16_t>(v);
}

std::uint8_t ToByte(const Value& value) {
    std::int64_t v = ToInt64Checked(value, 0, 255);
    // Catches stored Integers and Longs such as 300 or -1, which the helper returns without a
    // range test.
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
            // Only the text is folded to lower case, so word must be given in lower case.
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
            // Any other string must read as a number: "2" is True, "0" is False, and "" or "yes"
            // fails with 13.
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
    // Also catches negative zero, which would otherwise need its sign removed.
    if (number == 0) {
        return "0";
    }
    if (std::isnan(number)) {
        return "-1.#IND";
    }
    if (std::isinf(number)) {
        return number > 0 ? "1.#INF" : "-1.#INF";
    }
    // The bound keeps the cast to 64 bits in range and leaves 1e15 and above to the exponent form,
    // so 1e15 prints as "1E+15".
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
    // Keeps the digits alone, dropping the point, so that it can be put back wherever the exponent
    // calls for it.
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
    // One third has 15 digits and exponent -1, so it needs 15 decimals and stays
    // "0.333333333333333". One thirtieth would need 16 and becomes "3.33333333333333E-02".
    if (fixed) {
        if (exponent >= 0) {
            if (count <= exponent + 1) {
                result += digits;
                // Rounding to 15 digits can leave fewer digits than the whole part needs:
                // 99999999999999.99 rounds to the digit "1" with exponent 14, and 14 zeros restore
                // its size.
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
            // Empty gives day 0 and True gives day -1. The upper bound is the start of the day
            // after kMaxDate, so any time on the last day still passes.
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

}  // namespace quodex::vb
