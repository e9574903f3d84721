#include "vbscript/vb_builtin_support.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vbscript/vb_convert.h"
#include "vbscript/vb_text.h"

namespace quodex::vb::detail {

namespace {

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

// Left and Right's count: Null fails, a negative count is 5.
std::size_t CountArg(const Value& value) {
    std::int64_t n = LongArg(value);
    if (n < 0) {
        Throw(5);
    }
    return static_cast<std::size_t>(n);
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

template <std::string (*Map)(std::string_view)>
Value MapCase(Args args, BuiltinContext&) {
    Value scratch;
    const Value& v = PlainRef(args[0], scratch);
    if (v.IsNull()) {
        return v;
    }
    return Value(Map(*TextOf(v)));
}

enum TrimSides { kLeft = 1, kRight = 2 };

template <int Sides>
Value TrimSpaces(Args args, BuiltinContext&) {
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

}  // namespace

Value FnLen(Args args, BuiltinContext&) {
    Value scratch;
    const Value& v = PlainRef(args[0], scratch);
    if (v.IsNull()) {
        return Value(VbNull{});
    }
    TextOf text(v);
    return Long(static_cast<std::int64_t>(CharText(*text).Length()));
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

Value FnUCase(Args args, BuiltinContext& context) {
    return MapCase<UpperText>(args, context);
}
Value FnLCase(Args args, BuiltinContext& context) {
    return MapCase<LowerText>(args, context);
}
Value FnLTrim(Args args, BuiltinContext& context) {
    return TrimSpaces<kLeft>(args, context);
}
Value FnRTrim(Args args, BuiltinContext& context) {
    return TrimSpaces<kRight>(args, context);
}
Value FnTrim(Args args, BuiltinContext& context) {
    return TrimSpaces<kLeft | kRight>(args, context);
}

Value FnSpace(Args args, BuiltinContext&) {
    return Value(std::string(CountArg(args[0]), ' '));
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

}  // namespace quodex::vb::detail
