#include "vbscript/vb_builtins.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vbscript/vb_convert.h"
#include "vbscript/vb_dictionary.h"
#include "vbscript/vb_engine.h"

namespace quodex::vb {

namespace {

using Args = std::span<Value>;

// The argument as a plain value: an object stands for its default member; Nothing stays.
// Anything else is the argument itself, not a copy.
const Value& PlainRef(const Value& value, Value& scratch) {
    if (!value.IsObject()) {
        return value;
    }
    scratch = Dereference(value);
    return scratch;
}

bool IsNullArg(const Value& value) {
    if (value.IsObject()) {
        return Dereference(value).IsNull();
    }
    return value.IsNull();
}

std::string Lowered(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
    }
    return out;
}

Value Long(std::int64_t v) {
    return Value(static_cast<std::int32_t>(v));
}
Value Integer(std::int64_t v) {
    return Value(static_cast<std::int16_t>(v));
}

// A count or position argument: a Long, Null not allowed.
std::int64_t LongArg(const Value& value) {
    return ToLong(value);
}

// vbBinaryCompare or vbTextCompare; anything else fails with 5.
bool TextCompareArg(Args args, std::size_t i) {
    if (i >= args.size()) {
        return false;
    }
    std::int32_t mode = ToLong(args[i]);
    if (mode != 0 && mode != 1) {
        Throw(5);
    }
    return mode == 1;
}

// ---- Character positions ----

// An argument's text; a string argument is used in place, not copied.
class TextOf {
  public:
    explicit TextOf(const Value& value) {
        if (const std::string* s = value.String()) {
            text_ = s;
        } else {
            own_ = ToString(value);
            text_ = &own_;
        }
    }
    TextOf(const TextOf&) = delete;
    TextOf& operator=(const TextOf&) = delete;

    const std::string& operator*() const { return *text_; }
    const std::string* operator->() const { return text_; }

  private:
    std::string own_;
    const std::string* text_;
};

// Character positions in UTF-8 text. Only as much as a position needs is scanned, and an ASCII
// run is indexed by bytes, so Mid(s, i, 1) costs little however long s is.
class CharText {
  public:
    explicit CharText(std::string_view text) : text_(text) {}

    std::string_view Text() const { return text_; }
    std::size_t Length() const { return IsAscii(text_) ? text_.size() : CharCount(text_); }
    // The byte offset of character index (from 0), clamped to the end.
    std::size_t Offset(std::size_t index) const { return Advance(0, index); }
    // The character index of a byte offset at a character boundary.
    std::size_t IndexOf(std::size_t offset) const {
        std::string_view head = text_.substr(0, offset);
        return IsAscii(head) ? head.size() : CharCount(head);
    }
    // Characters [from, from + count), clamped to the text.
    std::string_view Slice(std::size_t from, std::size_t count) const {
        std::size_t begin = Offset(from);
        return text_.substr(begin, Advance(begin, count) - begin);
    }

  private:
    std::size_t Advance(std::size_t pos, std::size_t count) const {
        std::size_t rest = text_.size() - pos;
        if (count >= rest) {
            if (IsAscii(text_.substr(pos))) {
                return text_.size();
            }
        } else if (IsAscii(text_.substr(pos, count))) {
            return pos + count;
        }
        for (std::size_t k = 0; k < count && pos < text_.size(); ++k) {
            DecodeUtf8(text_, &pos);
        }
        return pos;
    }

    std::string_view text_;
};

// Searching with an optional text compare: the folded copies keep byte positions.
class Searcher {
  public:
    Searcher(std::string_view haystack, std::string_view needle, bool textCompare) {
        if (textCompare) {
            foldedHaystack_ = LowerText(haystack);
            foldedNeedle_ = LowerText(needle);
            haystack_ = foldedHaystack_;
            needle_ = foldedNeedle_;
        } else {
            haystack_ = haystack;
            needle_ = needle;
        }
    }
    std::size_t Find(std::size_t from) const { return haystack_.find(needle_, from); }
    std::size_t FindLast(std::size_t lastStart) const {
        return haystack_.rfind(needle_, lastStart);
    }

  private:
    std::string foldedHaystack_;
    std::string foldedNeedle_;
    std::string_view haystack_;
    std::string_view needle_;
};

std::string Repeat(std::string_view unit, std::size_t count) {
    std::string out;
    out.reserve(unit.size() * count);
    for (std::size_t k = 0; k < count; ++k) {
        out += unit;
    }
    return out;
}

Value MakeArray(std::vector<Value> items) {
    auto array = std::make_shared<VbArray>();
    array->upper.push_back(static_cast<std::int64_t>(items.size()) - 1);
    array->items = std::move(items);
    return Value(std::move(array));
}

const VbArray& ArrayArg(const Value& value) {
    const Value::Array* array = value.ArrayRef();
    if (array == nullptr || !*array) {
        Throw(13);
    }
    return **array;
}

const VbArray& VectorArg(const Value& value) {
    const VbArray& array = ArrayArg(value);
    if (array.upper.size() != 1) {
        Throw(13);
    }
    return array;
}

// ---- String functions ----

Value FnLen(Args args, BuiltinContext&) {
    Value scratch;
    const Value& v = PlainRef(args[0], scratch);
    if (v.IsNull()) {
        return Value(VbNull{});
    }
    TextOf text(v);
    return Long(static_cast<std::int64_t>(CharText(*text).Length()));
}

// Left and Right's count: Null fails, a negative count is 5.
std::size_t CountArg(const Value& value) {
    std::int64_t n = LongArg(value);
    if (n < 0) {
        Throw(5);
    }
    return static_cast<std::size_t>(n);
}

Value FnLeft(Args args, BuiltinContext&) {
    if (IsNullArg(args[0])) {
        return Value(VbNull{});
    }
    std::size_t count = CountArg(args[1]);
    TextOf text(args[0]);
    return Value(std::string(CharText(*text).Slice(0, count)));
}

Value FnRight(Args args, BuiltinContext&) {
    if (IsNullArg(args[0])) {
        return Value(VbNull{});
    }
    std::size_t count = CountArg(args[1]);
    TextOf s(args[0]);
    CharText text(*s);
    std::size_t length = text.Length();
    if (count >= length) {
        return Value(*s);
    }
    return Value(std::string(text.Text().substr(text.Offset(length - count))));
}

Value FnMid(Args args, BuiltinContext&) {
    if (IsNullArg(args[0])) {
        return Value(VbNull{});
    }
    std::int64_t start = LongArg(args[1]);
    if (start < 1) {
        Throw(5);
    }
    std::size_t count = args.size() > 2 ? CountArg(args[2]) : std::string::npos;
    TextOf text(args[0]);
    return Value(std::string(CharText(*text).Slice(static_cast<std::size_t>(start - 1), count)));
}

Value FnInStr(Args args, BuiltinContext&) {
    std::int64_t start = 1;
    std::size_t first = 0;
    if (args.size() >= 3) {
        if (IsNullArg(args[0])) {
            Throw(94);
        }
        start = LongArg(args[0]);
        if (start < 1) {
            Throw(5);
        }
        first = 1;
    }
    bool textCompare = TextCompareArg(args, first + 2);
    if (IsNullArg(args[first]) || IsNullArg(args[first + 1])) {
        return Value(VbNull{});
    }
    TextOf haystack(args[first]);
    TextOf needle(args[first + 1]);
    if (haystack->empty()) {
        return Long(0);
    }
    CharText text(*haystack);
    std::size_t from = text.Offset(static_cast<std::size_t>(start - 1));
    if (from >= haystack->size()) {
        return Long(0);  // start is past the end
    }
    if (needle->empty()) {
        return Long(start);
    }
    std::size_t at = Searcher(*haystack, *needle, textCompare).Find(from);
    return Long(at == std::string::npos ? 0 : static_cast<std::int64_t>(text.IndexOf(at)) + 1);
}

Value FnInStrRev(Args args, BuiltinContext&) {
    std::int64_t start = -1;
    if (args.size() > 2) {
        start = LongArg(args[2]);
        if (start == 0 || start < -1) {
            Throw(5);
        }
    }
    bool textCompare = TextCompareArg(args, 3);
    if (IsNullArg(args[0]) || IsNullArg(args[1])) {
        return Value(VbNull{});
    }
    TextOf haystack(args[0]);
    TextOf needle(args[1]);
    CharText text(*haystack);
    auto length = static_cast<std::int64_t>(text.Length());
    if (start == -1) {
        start = length;
    }
    if (start > length) {
        return Long(0);
    }
    if (needle->empty()) {
        return Long(start);
    }
    auto needleLength = static_cast<std::int64_t>(CharCount(*needle));
    if (needleLength > start) {
        return Long(0);
    }
    // The match must end by character start.
    std::size_t lastStart = text.Offset(static_cast<std::size_t>(start - needleLength));
    std::size_t at = Searcher(*haystack, *needle, textCompare).FindLast(lastStart);
    return Long(at == std::string::npos ? 0 : static_cast<std::int64_t>(text.IndexOf(at)) + 1);
}

Value FnReplace(Args args, BuiltinContext&) {
    for (std::size_t i = 0; i < 3; ++i) {
        if (IsNullArg(args[i])) {
            Throw(94);
        }
    }
    std::int64_t start = args.size() > 3 ? LongArg(args[3]) : 1;
    std::int64_t count = args.size() > 4 ? LongArg(args[4]) : -1;
    if (start < 1 || count < -1) {
        Throw(5);
    }
    bool textCompare = TextCompareArg(args, 5);
    TextOf expression(args[0]);
    TextOf find(args[1]);
    TextOf replacement(args[2]);
    CharText text(*expression);
    // The result starts at start, as VBScript's does.
    std::string_view rest = text.Text().substr(text.Offset(static_cast<std::size_t>(start - 1)));
    if (find->empty() || count == 0) {
        return Value(std::string(rest));
    }
    Searcher searcher(rest, *find, textCompare);
    std::string out;
    out.reserve(rest.size());
    std::size_t pos = 0;
    for (std::int64_t done = 0; count == -1 || done < count; ++done) {
        std::size_t at = searcher.Find(pos);
        if (at == std::string::npos) {
            break;
        }
        out.append(rest, pos, at - pos);
        out += *replacement;
        pos = at + find->size();
    }
    out.append(rest, pos);
    return Value(std::move(out));
}

Value FnSplit(Args args, BuiltinContext&) {
    if (IsNullArg(args[0])) {
        Throw(94);
    }
    TextOf expression(args[0]);
    std::string delimiter = args.size() > 1 ? ToString(args[1]) : std::string(" ");
    std::int64_t count = args.size() > 2 ? LongArg(args[2]) : -1;
    if (count < -1) {
        Throw(5);
    }
    bool textCompare = TextCompareArg(args, 3);
    std::vector<Value> parts;
    if (expression->empty() || count == 0) {
        return MakeArray(std::move(parts));
    }
    if (delimiter.empty()) {
        parts.emplace_back(*expression);
        return MakeArray(std::move(parts));
    }
    Searcher searcher(*expression, delimiter, textCompare);
    std::size_t pos = 0;
    while (count == -1 || static_cast<std::int64_t>(parts.size()) < count - 1) {
        std::size_t at = searcher.Find(pos);
        if (at == std::string::npos) {
            break;
        }
        parts.emplace_back(expression->substr(pos, at - pos));
        pos = at + delimiter.size();
    }
    parts.emplace_back(expression->substr(pos));
    return MakeArray(std::move(parts));
}

Value FnJoin(Args args, BuiltinContext&) {
    Value scratch;
    const VbArray& array = VectorArg(PlainRef(args[0], scratch));
    std::string delimiter = args.size() > 1 ? ToString(args[1]) : std::string(" ");
    std::string out;
    for (std::size_t i = 0; i < array.items.size(); ++i) {
        if (i > 0) {
            out += delimiter;
        }
        const Value& item = array.items[i];
        if (!item.IsNull()) {
            out += *TextOf(item);
        }
    }
    return Value(std::move(out));
}

template <std::string (*Map)(std::string_view)>
Value FnCase(Args args, BuiltinContext&) {
    Value scratch;
    const Value& v = PlainRef(args[0], scratch);
    if (v.IsNull()) {
        return v;
    }
    return Value(Map(*TextOf(v)));
}

enum TrimSides { kLeft = 1, kRight = 2 };

template <int Sides>
Value FnTrim(Args args, BuiltinContext&) {
    Value scratch;
    const Value& v = PlainRef(args[0], scratch);
    if (v.IsNull()) {
        return v;
    }
    TextOf text(v);
    std::string_view s = *text;
    // Only spaces, as VBScript trims.
    if ((Sides & kLeft) != 0) {
        s.remove_prefix(std::min(s.size(), s.find_first_not_of(' ')));
    }
    if ((Sides & kRight) != 0) {
        std::size_t last = s.find_last_not_of(' ');
        s = last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
    }
    return Value(std::string(s));
}

Value FnSpace(Args args, BuiltinContext&) {
    return Value(std::string(CountArg(args[0]), ' '));
}

// ChrW's text of a code point; 5 for what has no UTF-8 form.
std::string CodePointText(std::int64_t code) {
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        Throw(5);
    }
    std::string out;
    AppendUtf8(out, static_cast<char32_t>(code));
    return out;
}

Value FnString(Args args, BuiltinContext&) {
    if (IsNullArg(args[0]) || IsNullArg(args[1])) {
        return Value(VbNull{});
    }
    std::size_t count = CountArg(args[0]);
    Value scratch;
    const Value& c = PlainRef(args[1], scratch);
    std::string unit;
    if (const std::string* s = c.String()) {
        if (s->empty()) {
            Throw(5);
        }
        std::size_t end = 0;
        DecodeUtf8(*s, &end);
        unit = s->substr(0, end);
    } else {
        // As VBScript takes a character code: modulo 256.
        std::int64_t code = LongArg(c);
        unit = CodePointText(((code % 256) + 256) % 256);
    }
    return Value(Repeat(unit, count));
}

Value FnStrComp(Args args, BuiltinContext&) {
    bool textCompare = TextCompareArg(args, 2);
    if (IsNullArg(args[0]) || IsNullArg(args[1])) {
        return Value(VbNull{});
    }
    TextOf a(args[0]);
    TextOf b(args[1]);
    return Integer(CompareText(*a, *b, textCompare));
}

Value FnStrReverse(Args args, BuiltinContext&) {
    TextOf text(args[0]);
    const std::string& s = *text;
    if (IsAscii(s)) {
        return Value(std::string(s.rbegin(), s.rend()));
    }
    std::string out;
    out.reserve(s.size());
    std::size_t end = s.size();
    while (end > 0) {
        std::size_t begin = end - 1;
        while (begin > 0 && (static_cast<unsigned char>(s[begin]) & 0xC0) == 0x80 &&
               end - begin < 4) {
            --begin;
        }
        out.append(s, begin, end - begin);
        end = begin;
    }
    return Value(std::move(out));
}

// Asc and AscW give the code point: an Integer, or a Long past what an Integer holds.
Value FnAsc(Args args, BuiltinContext&) {
    TextOf text(args[0]);
    if (text->empty()) {
        Throw(5);
    }
    std::size_t pos = 0;
    char32_t c = DecodeUtf8(*text, &pos);
    return c <= 0x7FFF ? Integer(c) : Long(c);
}

Value FnChr(Args args, BuiltinContext&) {
    return Value(CodePointText(LongArg(args[0])));
}

Value FnChrW(Args args, BuiltinContext&) {
    std::int64_t code = LongArg(args[0]);
    if (code >= -32768 && code < 0) {
        code += 65536;  // an Integer's view of a UTF-16 unit
    }
    return Value(CodePointText(code));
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

// A numeric argument for the functions that keep its type; strings read as Double.
template <double (*Op)(double)>
Value KeepType(const Value& arg) {
    Value scratch;
    const Value& v = PlainRef(arg, scratch);
    const Value::Data& data = v.data();
    switch (data.index()) {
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

double Floor(double d) {
    return std::floor(d);
}
double Trunc(double d) {
    return std::trunc(d);
}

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

double RoundHalfEven(double d) {
    double r = std::round(d);
    if (std::fabs(d - std::trunc(d)) == 0.5) {
        r = 2.0 * std::round(d / 2.0);
    }
    return r;
}

// The number's decimal digits rounded to decimals places from the 15 significant digits
// VBScript shows, so 2.345 is a tie: the Format functions round it half away from zero (2.35),
// Round half to even (2.34).
std::string FixedDigits(double number, int decimals, bool halfEven, bool* negative) {
    *negative = number < 0;
    char buf[48];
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
            if (fraction.empty() && weight < -1) {
                fraction.assign(static_cast<std::size_t>(-weight - 1), '0');
            }
            fraction += digits[static_cast<std::size_t>(k)];
        }
    }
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
        bool tie = next == '5' && fraction.find_first_not_of('0', at + 1) == std::string::npos;
        roundUp = next > '5' || (next == '5' && !tie);
        if (tie) {
            char last = decimals > 0 ? fraction[at - 1] : whole.back();
            roundUp = !halfEven || (last - '0') % 2 == 1;
        }
    }
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    std::string all = whole + fraction;
    if (roundUp) {
        int k = static_cast<int>(all.size()) - 1;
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

double MathArg(const Value& arg) {
    if (IsNullArg(arg)) {
        Throw(94);
    }
    return ToDouble(arg);
}

Value MathResult(double r) {
    if (std::isnan(r)) {
        Throw(5);
    }
    if (std::isinf(r)) {
        Throw(6);
    }
    return Value(r);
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
    double n = args.empty() ? 1.0 : MathArg(args[0]);
    if (n == 0) {
        return Value(static_cast<double>(context.lastRandom));
    }
    if (n < 0) {
        float f = static_cast<float>(n);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        context.seed = (bits + (bits >> 24)) & 0xFFFFFF;
    }
    context.seed = (context.seed * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFF;
    context.lastRandom = static_cast<float>(context.seed) / 16777216.0f;
    return Value(static_cast<double>(context.lastRandom));
}

double SecondsSinceMidnight();

Value FnRandomize(Args args, BuiltinContext& context) {
    double n = args.empty() ? SecondsSinceMidnight() : MathArg(args[0]);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &n, sizeof bits);
    auto high = static_cast<std::uint32_t>(bits >> 32);
    std::uint32_t mixed = ((high >> 16) ^ high) & 0xFFFF;
    context.seed = ((context.seed & 0xFF0000FFu) | (mixed << 8)) & 0xFFFFFF;
    return Value();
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
    std::uint32_t bits = narrow ? static_cast<std::uint16_t>(n) : static_cast<std::uint32_t>(n);
    char buf[16];
    std::snprintf(buf, sizeof buf, base == 16 ? "%X" : "%o", bits);
    return Value(std::string(buf));
}

Value FnHex(Args args, BuiltinContext&) {
    return Radix(args[0], 16);
}
Value FnOct(Args args, BuiltinContext&) {
    return Radix(args[0], 8);
}

// ---- Inspection ----

Value FnIsNumeric(Args args, BuiltinContext&) {
    Value scratch;
    if (args[0].IsObject()) {
        try {
            scratch = Dereference(args[0]);
        } catch (const VbError&) {
            return Value(false);  // an object with no value of its own
        }
    }
    const Value& v = args[0].IsObject() ? scratch : args[0];
    if (const std::string* s = v.String()) {
        double d = 0;
        return Value(ParseNumber(*s, &d));
    }
    return Value(v.IsNumeric());
}

Value FnIsEmpty(Args args, BuiltinContext&) {
    return Value(args[0].IsEmpty());
}
Value FnIsNull(Args args, BuiltinContext&) {
    return Value(args[0].IsNull());
}
Value FnIsArray(Args args, BuiltinContext&) {
    return Value(args[0].IsArray());
}
Value FnIsObject(Args args, BuiltinContext&) {
    return Value(args[0].IsObject());
}

Value FnIsDate(Args args, BuiltinContext&) {
    const Value& v = args[0];
    if (std::holds_alternative<VbDate>(v.data())) {
        return Value(true);
    }
    if (const std::string* s = v.String()) {
        VbDate date;
        return Value(ParseDate(*s, &date));
    }
    return Value(false);
}

Value FnVarType(Args args, BuiltinContext&) {
    VbType type = args[0].Type();
    if (type == VbType::Array) {
        return Integer(static_cast<int>(VbType::Array) + static_cast<int>(VbType::Variant));
    }
    return Integer(static_cast<int>(type));
}

Value FnTypeName(Args args, BuiltinContext&) {
    const Value& v = args[0];
    switch (v.Type()) {
        case VbType::Empty:
            return Value("Empty");
        case VbType::Null:
            return Value("Null");
        case VbType::Integer:
            return Value("Integer");
        case VbType::Long:
            return Value("Long");
        case VbType::Double:
            return Value("Double");
        case VbType::Date:
            return Value("Date");
        case VbType::String:
            return Value("String");
        case VbType::Boolean:
            return Value("Boolean");
        case VbType::Byte:
            return Value("Byte");
        case VbType::Array:
            return Value("Variant()");
        case VbType::Object: {
            const Value::Object& object = *v.ObjectRef();
            return object ? Value(object->ClassName()) : Value("Nothing");
        }
        default:
            return Value("Variant");
    }
}

// ---- Arrays ----

Value FnArray(Args args, BuiltinContext&) {
    return MakeArray(std::vector<Value>(args.begin(), args.end()));
}

Value Bound(Args args, bool upper) {
    const VbArray& array = ArrayArg(args[0]);
    std::int64_t dimension = args.size() > 1 ? LongArg(args[1]) : 1;
    if (dimension < 1 || dimension > static_cast<std::int64_t>(array.upper.size())) {
        Throw(9);
    }
    return Long(upper ? array.upper[static_cast<std::size_t>(dimension - 1)] : 0);
}

Value FnUBound(Args args, BuiltinContext&) {
    return Bound(args, true);
}
Value FnLBound(Args args, BuiltinContext&) {
    return Bound(args, false);
}

Value FnFilter(Args args, BuiltinContext&) {
    Value scratch;
    const VbArray& array = VectorArg(PlainRef(args[0], scratch));
    if (IsNullArg(args[1])) {
        Throw(94);
    }
    std::string match = ToString(args[1]);
    bool include = args.size() > 2 ? ToBool(args[2]) : true;
    bool textCompare = TextCompareArg(args, 3);
    std::string foldedMatch = textCompare ? LowerText(match) : match;
    std::vector<Value> out;
    for (const Value& item : array.items) {
        std::string text = ToString(item);
        bool found = (textCompare ? LowerText(text) : text).find(foldedMatch) != std::string::npos;
        if (found == include) {
            out.emplace_back(std::move(text));
        }
    }
    return MakeArray(std::move(out));
}

// ---- Dates ----

constexpr double kSecondsPerDay = 86400.0;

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

double SecondsSinceMidnight() {
    double fraction = 0;
    std::tm local = LocalNow(&fraction);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

double TimeOfDay(std::int64_t hour, std::int64_t minute, std::int64_t second) {
    return static_cast<double>(hour * 3600 + minute * 60 + second) / kSecondsPerDay;
}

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

// The parts of a date argument; false for Null (the function then gives Null).
bool DateArg(const Value& arg, DateParts* parts) {
    if (IsNullArg(arg)) {
        return false;
    }
    *parts = SplitDate(ToDate(arg));
    return true;
}

template <int DateParts::*Field>
Value FnDatePart(Args args, BuiltinContext&) {
    DateParts parts;
    if (!DateArg(args[0], &parts)) {
        return Value(VbNull{});
    }
    return Integer(parts.*Field);
}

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

Value FnWeekday(Args args, BuiltinContext&) {
    std::int64_t first = FirstDayArg(args, 1);
    DateParts parts;
    if (!DateArg(args[0], &parts)) {
        return Value(VbNull{});
    }
    return Integer((parts.weekday - first + 7) % 7 + 1);
}

enum class Interval { Year, Quarter, Month, Day, Week, WeekOfYear, Hour, Minute, Second };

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

DayAndSeconds Split(VbDate date) {
    DateParts p = SplitDate(date);
    return {static_cast<std::int64_t>(DayNumber(p.year, p.month, p.day)),
            p.hour * 3600 + p.minute * 60 + p.second};
}

VbDate CheckedDate(double days) {
    if (!(days >= kMinDate && days < kMaxDate + 1)) {
        Throw(5);
    }
    return VbDate{days};
}

Value FnDateAdd(Args args, BuiltinContext&) {
    Interval interval = IntervalArg(args[0]);
    if (IsNullArg(args[1])) {
        Throw(94);
    }
    double amount = ToDouble(args[1]);
    if (IsNullArg(args[2])) {
        return Value(VbNull{});
    }
    VbDate date = ToDate(args[2]);
    if (!(std::fabs(amount) < 1e10)) {
        Throw(5);
    }
    auto n = static_cast<std::int64_t>(RoundHalfEven(amount));
    DateParts p = SplitDate(date);
    double time = TimeOfDay(p.hour, p.minute, p.second);
    auto addMonths = [&](std::int64_t months) {
        std::int64_t total = p.year * 12 + (p.month - 1) + months;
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

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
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
            r = (b.day - a.day) / 7;
            break;
        case Interval::WeekOfYear:
            // Day 1 (31 December 1899) was a Sunday.
            r = FloorDiv(b.day - first, 7) - FloorDiv(a.day - first, 7);
            break;
        case Interval::Hour:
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
    if (r < std::numeric_limits<std::int32_t>::min() ||
        r > std::numeric_limits<std::int32_t>::max()) {
        Throw(6);
    }
    return Long(r);
}

std::int64_t DatePartArg(const Value& arg) {
    if (IsNullArg(arg)) {
        Throw(94);
    }
    return LongArg(arg);
}

Value FnDateSerial(Args args, BuiltinContext&) {
    std::int64_t year = DatePartArg(args[0]);
    std::int64_t month = DatePartArg(args[1]);
    std::int64_t day = DatePartArg(args[2]);
    if (year >= 0 && year < 30) {
        year += 2000;
    } else if (year >= 30 && year < 100) {
        year += 1900;
    }
    return Value(CheckedDate(DayNumber(year, month, day)));
}

Value FnTimeSerial(Args args, BuiltinContext&) {
    std::int64_t seconds =
        DatePartArg(args[0]) * 3600 + DatePartArg(args[1]) * 60 + DatePartArg(args[2]);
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

constexpr std::string_view kMonthNames[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
constexpr std::string_view kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};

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
    std::string_view name = kDayNames[(day - 1 + first - 1) % 7];
    return Value(std::string(abbreviate ? name.substr(0, 3) : name));
}

// ---- Formatting (English US forms, as CStr uses) ----

// A tristate argument (vbTrue, vbFalse, vbUseDefault) with its default.
bool TristateArg(Args args, std::size_t i, bool byDefault) {
    if (i >= args.size()) {
        return byDefault;
    }
    std::int32_t v = ToLong(args[i]);
    if (v == -2) {
        return byDefault;
    }
    if (v != 0 && v != -1) {
        Throw(5);
    }
    return v == -1;
}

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
            if (k > 0 && (whole.size() - k) % 3 == 0) {
                grouped += ',';
            }
            grouped += whole[k];
        }
        whole = std::move(grouped);
    }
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

Value FnFormatNumber(Args args, BuiltinContext&) {
    return Value(FormatNumberText(FormatArg(args[0]), args, 1));
}

Value FnFormatPercent(Args args, BuiltinContext&) {
    return Value(FormatNumberText(FormatArg(args[0]) * 100, args, 1) + "%");
}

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
            std::snprintf(buf, sizeof buf, "%s, %s %02d, %d",
                          std::string(kDayNames[p.weekday - 1]).c_str(),
                          std::string(kMonthNames[p.month - 1]).c_str(), p.day, p.year);
            return Value(std::string(buf));
        case 2:
            std::snprintf(buf, sizeof buf, "%d/%d/%d", p.month, p.day, p.year);
            return Value(std::string(buf));
        case 3: {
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

// ---- The user ----

std::string TextArg(Args args, std::size_t i) {
    if (i >= args.size()) {
        return {};
    }
    if (IsNullArg(args[i])) {
        Throw(94);
    }
    return ToString(args[i]);
}

Value FnMsgBox(Args args, BuiltinContext& context) {
    std::string prompt = TextArg(args, 0);
    std::int32_t buttons = args.size() > 1 ? ToLong(args[1]) : 0;
    std::string title = TextArg(args, 2);
    if (context.user == nullptr) {
        Throw(5);
    }
    return Integer(context.user->MsgBox(prompt, buttons, title));
}

Value FnInputBox(Args args, BuiltinContext& context) {
    std::string prompt = TextArg(args, 0);
    std::string title = TextArg(args, 1);
    std::string defaultText = TextArg(args, 2);
    if (context.user == nullptr) {
        Throw(5);
    }
    std::optional<std::string> answer = context.user->InputBox(prompt, title, defaultText);
    return Value(answer ? std::move(*answer) : std::string());
}

Value FnCreateObject(Args args, BuiltinContext&) {
    return CreateObject(ToString(args[0]));
}

Value FnScriptEngine(Args, BuiltinContext&) {
    return Value("VBScript");
}
Value FnScriptEngineMajorVersion(Args, BuiltinContext&) {
    return Long(5);
}
Value FnScriptEngineMinorVersion(Args, BuiltinContext&) {
    return Long(8);
}

constexpr int kMany = 1 << 20;

constexpr BuiltinFunction kBuiltins[] = {
    {"Len", 1, 1, FnLen},
    {"Left", 2, 2, FnLeft},
    {"Right", 2, 2, FnRight},
    {"Mid", 2, 3, FnMid},
    {"InStr", 2, 4, FnInStr},
    {"InStrRev", 2, 4, FnInStrRev},
    {"Replace", 3, 6, FnReplace},
    {"Split", 1, 4, FnSplit},
    {"Join", 1, 2, FnJoin},
    {"UCase", 1, 1, FnCase<UpperText>},
    {"LCase", 1, 1, FnCase<LowerText>},
    {"LTrim", 1, 1, FnTrim<kLeft>},
    {"RTrim", 1, 1, FnTrim<kRight>},
    {"Trim", 1, 1, FnTrim<kLeft | kRight>},
    {"Space", 1, 1, FnSpace},
    {"String", 2, 2, FnString},
    {"StrComp", 2, 3, FnStrComp},
    {"StrReverse", 1, 1, FnStrReverse},
    {"Asc", 1, 1, FnAsc},
    {"AscW", 1, 1, FnAsc},
    {"Chr", 1, 1, FnChr},
    {"ChrW", 1, 1, FnChrW},
    {"CStr", 1, 1, FnCStr},
    {"CInt", 1, 1, FnCInt},
    {"CLng", 1, 1, FnCLng},
    {"CDbl", 1, 1, FnCDbl},
    {"CSng", 1, 1, FnCDbl},
    {"CBool", 1, 1, FnCBool},
    {"CByte", 1, 1, FnCByte},
    {"CDate", 1, 1, FnCDate},
    {"Int", 1, 1, FnInt},
    {"Fix", 1, 1, FnFix},
    {"Abs", 1, 1, FnAbs},
    {"Sgn", 1, 1, FnSgn},
    {"Round", 1, 2, FnRound},
    {"Sqr", 1, 1, FnSqr},
    {"Exp", 1, 1, FnExp},
    {"Log", 1, 1, FnLog},
    {"Sin", 1, 1, FnSin},
    {"Cos", 1, 1, FnCos},
    {"Tan", 1, 1, FnTan},
    {"Atn", 1, 1, FnAtn},
    {"Rnd", 0, 1, FnRnd},
    {"Randomize", 0, 1, FnRandomize},
    {"Hex", 1, 1, FnHex},
    {"Oct", 1, 1, FnOct},
    {"IsNumeric", 1, 1, FnIsNumeric},
    {"IsEmpty", 1, 1, FnIsEmpty},
    {"IsNull", 1, 1, FnIsNull},
    {"IsArray", 1, 1, FnIsArray},
    {"IsObject", 1, 1, FnIsObject},
    {"IsDate", 1, 1, FnIsDate},
    {"VarType", 1, 1, FnVarType},
    {"TypeName", 1, 1, FnTypeName},
    {"Array", 0, kMany, FnArray},
    {"UBound", 1, 2, FnUBound},
    {"LBound", 1, 2, FnLBound},
    {"Filter", 2, 4, FnFilter},
    {"Now", 0, 0, FnNow},
    {"Date", 0, 0, FnDate},
    {"Time", 0, 0, FnTime},
    {"Timer", 0, 0, FnTimer},
    {"Year", 1, 1, FnDatePart<&DateParts::year>},
    {"Month", 1, 1, FnDatePart<&DateParts::month>},
    {"Day", 1, 1, FnDatePart<&DateParts::day>},
    {"Hour", 1, 1, FnDatePart<&DateParts::hour>},
    {"Minute", 1, 1, FnDatePart<&DateParts::minute>},
    {"Second", 1, 1, FnDatePart<&DateParts::second>},
    {"Weekday", 1, 2, FnWeekday},
    {"DateAdd", 3, 3, FnDateAdd},
    {"DateDiff", 3, 5, FnDateDiff},
    {"DateSerial", 3, 3, FnDateSerial},
    {"TimeSerial", 3, 3, FnTimeSerial},
    {"DateValue", 1, 1, FnDateValue},
    {"TimeValue", 1, 1, FnTimeValue},
    {"MonthName", 1, 2, FnMonthName},
    {"WeekdayName", 1, 3, FnWeekdayName},
    {"FormatNumber", 1, 5, FnFormatNumber},
    {"FormatPercent", 1, 5, FnFormatPercent},
    {"FormatDateTime", 1, 2, FnFormatDateTime},
    {"MsgBox", 1, 5, FnMsgBox},
    {"InputBox", 1, 7, FnInputBox},
    {"CreateObject", 1, 2, FnCreateObject},
    {"ScriptEngine", 0, 0, FnScriptEngine},
    {"ScriptEngineMajorVersion", 0, 0, FnScriptEngineMajorVersion},
    {"ScriptEngineMinorVersion", 0, 0, FnScriptEngineMinorVersion},
};

struct Constant {
    std::string_view name;
    Value (*make)();
};

template <std::int16_t N>
Value IntegerConstant() {
    return Value(N);
}

template <char... Chars>
Value TextConstant() {
    return Value(std::string{Chars...});
}

Value EmptyText() {
    return Value(std::string());
}
Value ObjectError() {
    return Value(std::int32_t{-2147221504});
}

const Constant kConstants[] = {
    {"vbCr", TextConstant<'\r'>},
    {"vbLf", TextConstant<'\n'>},
    {"vbCrLf", TextConstant<'\r', '\n'>},
    {"vbNewLine", TextConstant<'\r', '\n'>},
    {"vbTab", TextConstant<'\t'>},
    {"vbFormFeed", TextConstant<'\f'>},
    {"vbVerticalTab", TextConstant<'\v'>},
    {"vbNullString", EmptyText},
    {"vbNullChar", TextConstant<'\0'>},
    {"vbBinaryCompare", IntegerConstant<0>},
    {"vbTextCompare", IntegerConstant<1>},
    {"vbOKOnly", IntegerConstant<0>},
    {"vbOKCancel", IntegerConstant<1>},
    {"vbAbortRetryIgnore", IntegerConstant<2>},
    {"vbYesNoCancel", IntegerConstant<3>},
    {"vbYesNo", IntegerConstant<4>},
    {"vbRetryCancel", IntegerConstant<5>},
    {"vbCritical", IntegerConstant<16>},
    {"vbQuestion", IntegerConstant<32>},
    {"vbExclamation", IntegerConstant<48>},
    {"vbInformation", IntegerConstant<64>},
    {"vbDefaultButton1", IntegerConstant<0>},
    {"vbDefaultButton2", IntegerConstant<256>},
    {"vbDefaultButton3", IntegerConstant<512>},
    {"vbOK", IntegerConstant<1>},
    {"vbCancel", IntegerConstant<2>},
    {"vbAbort", IntegerConstant<3>},
    {"vbRetry", IntegerConstant<4>},
    {"vbIgnore", IntegerConstant<5>},
    {"vbYes", IntegerConstant<6>},
    {"vbNo", IntegerConstant<7>},
    {"vbEmpty", IntegerConstant<0>},
    {"vbNull", IntegerConstant<1>},
    {"vbInteger", IntegerConstant<2>},
    {"vbLong", IntegerConstant<3>},
    {"vbSingle", IntegerConstant<4>},
    {"vbDouble", IntegerConstant<5>},
    {"vbCurrency", IntegerConstant<6>},
    {"vbDate", IntegerConstant<7>},
    {"vbString", IntegerConstant<8>},
    {"vbObject", IntegerConstant<9>},
    {"vbError", IntegerConstant<10>},
    {"vbBoolean", IntegerConstant<11>},
    {"vbVariant", IntegerConstant<12>},
    {"vbByte", IntegerConstant<17>},
    {"vbArray", IntegerConstant<8192>},
    {"vbUseSystemDayOfWeek", IntegerConstant<0>},
    {"vbSunday", IntegerConstant<1>},
    {"vbMonday", IntegerConstant<2>},
    {"vbTuesday", IntegerConstant<3>},
    {"vbWednesday", IntegerConstant<4>},
    {"vbThursday", IntegerConstant<5>},
    {"vbFriday", IntegerConstant<6>},
    {"vbSaturday", IntegerConstant<7>},
    {"vbGeneralDate", IntegerConstant<0>},
    {"vbLongDate", IntegerConstant<1>},
    {"vbShortDate", IntegerConstant<2>},
    {"vbLongTime", IntegerConstant<3>},
    {"vbShortTime", IntegerConstant<4>},
    {"vbTrue", IntegerConstant<-1>},
    {"vbFalse", IntegerConstant<0>},
    {"vbUseDefault", IntegerConstant<-2>},
    {"vbObjectError", ObjectError},
};

template <class Entry, std::size_t N>
std::unordered_map<std::string, const Entry*> IndexByName(const Entry (&entries)[N]) {
    std::unordered_map<std::string, const Entry*> index;
    index.reserve(N);
    for (const Entry& entry : entries) {
        index.emplace(Lowered(entry.name), &entry);
    }
    return index;
}

}  // namespace

const BuiltinFunction* FindBuiltin(std::string_view name) {
    static const auto index = IndexByName(kBuiltins);
    auto it = index.find(Lowered(name));
    return it == index.end() ? nullptr : it->second;
}

std::optional<Value> FindConstant(std::string_view name) {
    static const auto index = IndexByName(kConstants);
    auto it = index.find(Lowered(name));
    if (it == index.end()) {
        return std::nullopt;
    }
    return it->second->make();
}

Value CreateObject(std::string_view progId) {
    if (Lowered(progId) == "scripting.dictionary") {
        return Value(Value::Object(std::make_shared<VbDictionary>()));
    }
    Throw(429);
}

}  // namespace quodex::vb
