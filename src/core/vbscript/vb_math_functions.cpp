/*
 * Implements VBScript's conversion, math, random number and number formatting functions on Value
 * arguments. The type-keeping functions reduce an argument with PlainRef and branch on the index
 * of its stored alternative, while Sqr, Exp, Log and the trigonometric functions go through
 * MathArg and MathResult, which turn Null, NaN and infinity into runtime errors. Round and the
 * Format functions share FixedDigits, which rounds in decimal text instead of binary. Rnd and
 * Randomize share the seed in BuiltinContext, so their results depend on the order of calls.
 */
#include "vbscript/vb_builtin_support.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "vbscript/vb_convert.h"

namespace quodex::vb::detail {

namespace {

// A numeric argument for the functions that keep its type; strings read as Double.
template <double (*Op)(double)>
Value KeepType(const Value& arg) {
    Value scratch;
    const Value& v = PlainRef(arg, scratch);
    const Value::Data& data = v.data();
    switch (data.index()) {
        // Empty counts as Integer 0, and a Boolean becomes Integer -1 or 0 instead of staying
        // Boolean.
        case 0:
            return Integer(0);
        case 1:
            return v;
        case 2:
            return Integer(std::get<bool>(data) ? -1 : 0);
        case 3:
        case 4:
        case 5:
            return v;
        case 6:
            return Value(Op(std::get<double>(data)));
        case 7:
            return Value(VbDate{Op(std::get<VbDate>(data).days)});
        default:
            return Value(Op(ToDouble(v)));
    }
}

// Rounds toward minus infinity for Int: Int(-2.5) is -3, where Fix, through Trunc, gives -2.
double Floor(double d) {
    return std::floor(d);
}
double Trunc(double d) {
    return std::trunc(d);
}

// The number's decimal digits rounded to decimals places from the 15 significant digits
// VBScript shows, so 2.345 is a tie: the Format functions round it half away from zero (2.35),
// Round half to even (2.34).
std::string FixedDigits(double number, int decimals, bool halfEven, bool* negative) {
    *negative = number < 0;
    char buf[48];
    // One digit before the point and 14 after it make the 15 significant digits, so 2.675, stored
    // slightly below that value, arrives as 267500000000000 with exponent 0.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(number));
    std::string_view text(buf);
    std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    if (number == 0) {
        exponent = 0;
    }
    // digits[0] has the weight 10^exponent; lay them out as integer part and decimals.
    std::string whole;
    std::string fraction;
    for (int k = 0; k < static_cast<int>(digits.size()); ++k) {
        int weight = exponent - k;
        if (weight >= 0) {
            whole += digits[static_cast<std::size_t>(k)];
        } else {
            // Zeros between the point and the first digit are put in once: 0.05 has exponent -2,
            // so one 0 goes before the 5.
            if (fraction.empty() && weight < -1) {
                fraction.assign(static_cast<std::size_t>(-weight - 1), '0');
            }
            fraction += digits[static_cast<std::size_t>(k)];
        }
    }
    // Places past the 15 known digits are filled with zeros: 1e20 has exponent 20, so 20 + 1 - 15
    // = 6 zeros follow.
    if (exponent >= static_cast<int>(digits.size())) {
        whole.append(static_cast<std::size_t>(exponent + 1 - static_cast<int>(digits.size())), '0');
    }
    if (whole.empty()) {
        whole.push_back('0');  // not = "0": g++ 12 warns of an overlap there at -O2 (-Wrestrict)
    }
    bool roundUp = false;
    if (static_cast<int>(fraction.size()) > decimals) {
        auto at = static_cast<std::size_t>(decimals);
        char next = fraction[at];
        // Only a 5 followed by nothing but zeros is a tie; 0.1251 to two places has a 1 after the
        // 5 and rounds up in both modes.
        bool tie = next == '5' && fraction.find_first_not_of('0', at + 1) == std::string::npos;
        roundUp = next > '5' || (next == '5' && !tie);
        if (tie) {
            // With no decimals the last integer digit decides even or odd: half to even, 2.5 looks
            // at 2 and stays 2, while 3.5 looks at 3 and becomes 4.
            char last = decimals > 0 ? fraction[at - 1] : whole.back();
            roundUp = !halfEven || (last - '0') % 2 == 1;
        }
    }
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    std::string all = whole + fraction;
    if (roundUp) {
        int k = static_cast<int>(all.size()) - 1;
        // The carry runs over integer part and decimals as one string: 9.995 to two places is 999,
        // turns to 000, gains a leading 1 and splits as 10.00.
        while (k >= 0 && all[static_cast<std::size_t>(k)] == '9') {
            all[static_cast<std::size_t>(k)] = '0';
            --k;
        }
        if (k < 0) {
            all.insert(all.begin(), '1');
        } else {
            ++all[static_cast<std::size_t>(k)];
        }
    }
    // A result of zeros loses its sign, so -0.001 to two places is 0.00, not -0.00.
    if (all.find_first_not_of('0') == std::string::npos) {
        *negative = false;
    }
    std::size_t split = all.size() - static_cast<std::size_t>(decimals);
    std::string out = all.substr(0, split);
    if (decimals > 0) {
        out += '.';
        out += all.substr(split);
    }
    return out;
}

double MathArg(const Value& arg) {
    if (IsNullArg(arg)) {
        Throw(94);
    }
    return ToDouble(arg);
}

// Maps floating-point failures to VBScript errors, NaN to 5 and infinity to 6, so Exp(1000) raises
// an overflow instead of returning infinity.
Value MathResult(double r) {
    if (std::isnan(r)) {
        Throw(5);
    }
    if (std::isinf(r)) {
        Throw(6);
    }
    return Value(r);
}

// Hex and Oct show an Integer's 16 bits and a Long's 32.
Value Radix(const Value& arg, int base) {
    Value scratch;
    const Value& v = PlainRef(arg, scratch);
    if (v.IsNull()) {
        return v;
    }
    std::int32_t n = ToLong(v);
    VbType type = v.Type();
    bool narrow = type == VbType::Integer || type == VbType::Byte || type == VbType::Boolean ||
                  type == VbType::Empty;
    // Going through uint16_t drops the sign extension: Hex of Integer -1 is FFFF, while Long -1
    // gives FFFFFFFF. A Double or text argument also uses the 32-bit form.
    std::uint32_t bits = narrow ? static_cast<std::uint16_t>(n) : static_cast<std::uint32_t>(n);
    char buf[16];
    std::snprintf(buf, sizeof buf, base == 16 ? "%X" : "%o", bits);
    return Value(std::string(buf));
}

// A tristate argument (vbTrue, vbFalse, vbUseDefault) with its default.
bool TristateArg(Args args, std::size_t i, bool byDefault) {
    if (i >= args.size()) {
        return byDefault;
    }
    // -2 asks for the default just as a missing argument does; a value other than -2, -1 and 0
    // raises error 5.
    std::int32_t v = ToLong(args[i]);
    if (v == -2) {
        return byDefault;
    }
    if (v != 0 && v != -1) {
        Throw(5);
    }
    return v == -1;
}

// first is the index of the decimals argument; the leading zero, parentheses and grouping switches
// follow it in that order.
std::string FormatNumberText(double number, Args args, std::size_t first) {
    std::int64_t decimals = first < args.size() ? LongArg(args[first]) : -1;
    if (decimals == -1) {
        decimals = 2;
    }
    if (decimals < 0 || decimals > 255) {
        Throw(5);
    }
    bool leading = TristateArg(args, first + 1, true);
    bool parens = TristateArg(args, first + 2, false);
    bool group = TristateArg(args, first + 3, true);
    bool negative = false;
    std::string fixed = FixedDigits(number, static_cast<int>(decimals), false, &negative);
    std::size_t point = fixed.find('.');
    std::string whole = fixed.substr(0, point);
    std::string rest = point == std::string::npos ? std::string() : fixed.substr(point);
    if (group && whole.size() > 3) {
        std::string grouped;
        for (std::size_t k = 0; k < whole.size(); ++k) {
            // A comma goes in wherever a multiple of three digits remains: 1234567 gets one at k =
            // 1 and k = 4, giving 1,234,567.
            if (k > 0 && (whole.size() - k) % 3 == 0) {
                grouped += ',';
            }
            grouped += whole[k];
        }
        whole = std::move(grouped);
    }
    // The zero is dropped only if decimals follow, so 0.5 becomes .50, but 0 without decimals does
    // not become an empty string.
    if (!leading && whole == "0" && !rest.empty()) {
        whole.clear();
    }
    std::string body = whole + rest;
    if (!negative) {
        return body;
    }
    return parens ? "(" + body + ")" : "-" + body;
}

double FormatArg(const Value& arg) {
    if (IsNullArg(arg)) {
        Throw(94);
    }
    return ToDouble(arg);
}

}  // namespace

// std::round sends halves away from zero, so an exact half is redone on d / 2: 2.5 gives 2 *
// round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
double RoundHalfEven(double d) {
    double r = std::round(d);
    if (std::fabs(d - std::trunc(d)) == 0.5) {
        r = 2.0 * std::round(d / 2.0);
    }
    return r;
}

// ---- Conversions ----

Value FnCStr(Args args, BuiltinContext&) {
    return Value(ToString(args[0]));
}
Value FnCInt(Args args, BuiltinContext&) {
    return Value(ToInteger(args[0]));
}
Value FnCLng(Args args, BuiltinContext&) {
    return Value(ToLong(args[0]));
}
Value FnCDbl(Args args, BuiltinContext&) {
    return Value(ToDouble(args[0]));
}
Value FnCBool(Args args, BuiltinContext&) {
    if (IsNullArg(args[0])) {
        Throw(94);
    }
    return Value(ToBool(args[0]));
}
Value FnCByte(Args args, BuiltinContext&) {
    return Value(ToByte(args[0]));
}
Value FnCDate(Args args, BuiltinContext&) {
    return Value(ToDate(args[0]));
}

// ---- Math ----

Value FnInt(Args args, BuiltinContext&) {
    return KeepType<Floor>(args[0]);
}
Value FnFix(Args args, BuiltinContext&) {
    return KeepType<Trunc>(args[0]);
}

Value FnAbs(Args args, BuiltinContext&) {
    Value scratch;
    const Value& v = PlainRef(args[0], scratch);
    if (v.IsNull()) {
        return v;
    }
    const Value::Data& data = v.data();
    switch (data.index()) {
        case 0:
            return Integer(0);
        case 2:
            return Integer(std::get<bool>(data) ? 1 : 0);
        case 3:
            // Negate widens when needed, so Abs of Integer -32768 is Long 32768.
            return std::get<std::int16_t>(data) < 0 ? Negate(v) : v;
        case 4: {
            std::int32_t i = std::get<std::int32_t>(data);
            return i < 0 ? Negate(v) : v;
        }
        case 5:
            return v;
        case 7:
            return Value(VbDate{std::fabs(std::get<VbDate>(data).days)});
        default:
            return Value(std::fabs(ToDouble(v)));
    }
}

Value FnSgn(Args args, BuiltinContext&) {
    Value scratch;
    const Value& v = PlainRef(args[0], scratch);
    if (v.IsNull()) {
        return v;
    }
    double d = ToDouble(v);
    return Integer(d > 0 ? 1 : d < 0 ? -1 : 0);
}

Value FnRound(Args args, BuiltinContext&) {
    Value scratch;
    const Value& v = PlainRef(args[0], scratch);
    if (v.IsNull()) {
        return v;
    }
    std::int64_t digits = args.size() > 1 ? LongArg(args[1]) : 0;
    if (digits < 0) {
        Throw(5);
    }
    const Value::Data& data = v.data();
    switch (data.index()) {
        case 0:
            return Integer(0);
        case 2:
            return Integer(std::get<bool>(data) ? -1 : 0);
        case 3:
        case 4:
        case 5:
            return v;
        default:
            break;
    }
    double d = ToDouble(v);
    double result = d;
    // Beyond 2^52 a double has no fraction left to round.
    if (std::fabs(d) < 4503599627370496.0 && digits <= 400) {
        // FixedDigits returns the magnitude only, so the sign is put back after parsing:
        // Round(-0.125, 2) reads 0.12 and becomes -0.12.
        bool negative = false;
        std::string text = FixedDigits(d, static_cast<int>(digits), true, &negative);
        result = std::strtod(text.c_str(), nullptr);
        if (negative) {
            result = -result;
        }
    }
    if (std::holds_alternative<VbDate>(data)) {
        return Value(VbDate{result});
    }
    return Value(result);
}

Value FnSqr(Args args, BuiltinContext&) {
    double d = MathArg(args[0]);
    if (d < 0) {
        Throw(5);
    }
    return MathResult(std::sqrt(d));
}

Value FnExp(Args args, BuiltinContext&) {
    return MathResult(std::exp(MathArg(args[0])));
}

Value FnLog(Args args, BuiltinContext&) {
    double d = MathArg(args[0]);
    // Zero must be caught here: std::log(0) is minus infinity, which MathResult would report as
    // error 6 instead of 5.
    if (d <= 0) {
        Throw(5);
    }
    return MathResult(std::log(d));
}

Value FnSin(Args args, BuiltinContext&) {
    return MathResult(std::sin(MathArg(args[0])));
}
Value FnCos(Args args, BuiltinContext&) {
    return MathResult(std::cos(MathArg(args[0])));
}
Value FnTan(Args args, BuiltinContext&) {
    return MathResult(std::tan(MathArg(args[0])));
}
Value FnAtn(Args args, BuiltinContext&) {
    return MathResult(std::atan(MathArg(args[0])));
}

// Rnd is VBScript's 24-bit linear congruential generator, so a seeded sequence repeats.
Value FnRnd(Args args, BuiltinContext& context) {
    // A positive or missing argument steps the generator, zero repeats the last number without a
    // step, and a negative one sets the seed before the step.
    double n = args.empty() ? 1.0 : MathArg(args[0]);
    if (n == 0) {
        return Value(static_cast<double>(context.lastRandom));
    }
    if (n < 0) {
        float f = static_cast<float>(n);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        // The float's top byte is folded into the low 24 bits. The old seed plays no part, so the
        // same negative argument gives the same number each time.
        context.seed = (bits + (bits >> 24)) & 0xFFFFFF;
    }
    // Unsigned wraparound leaves the low 24 bits right, and dividing by 2^24 keeps the result from
    // 0 to below 1: seed 0 becomes 0xC39EC3, about 0.764.
    context.seed = (context.seed * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFF;
    context.lastRandom = static_cast<float>(context.seed) / 16777216.0f;
    return Value(static_cast<double>(context.lastRandom));
}

Value FnRandomize(Args args, BuiltinContext& context) {
    double n = args.empty() ? SecondsSinceMidnight() : MathArg(args[0]);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &n, sizeof bits);
    auto high = static_cast<std::uint32_t>(bits >> 32);
    // The double's upper 32 bits are folded to 16 and placed in bits 8 to 23 of the seed; for 1.0
    // they are 0x3FF0. The old seed's low byte survives, so an equal argument alone does not
    // repeat a sequence.
    std::uint32_t mixed = ((high >> 16) ^ high) & 0xFFFF;
    context.seed = ((context.seed & 0xFF0000FFu) | (mixed << 8)) & 0xFFFFFF;
    return Value();
}

Value FnHex(Args args, BuiltinContext&) {
    return Radix(args[0], 16);
}
Value FnOct(Args args, BuiltinContext&) {
    return Radix(args[0], 8);
}

// ---- Formatting (English US forms, as CStr uses) ----

Value FnFormatNumber(Args args, BuiltinContext&) {
    return Value(FormatNumberText(FormatArg(args[0]), args, 1));
}

Value FnFormatPercent(Args args, BuiltinContext&) {
    // Scaling comes before rounding, so the decimals count in percent: 0.256 becomes 25.6 and then
    // 25.60%.
    return Value(FormatNumberText(FormatArg(args[0]) * 100, args, 1) + "%");
}

}  // namespace quodex::vb::detail
