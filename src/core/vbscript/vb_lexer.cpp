/*
 * Turns VBScript source text into a flat list of tokens closed by an end token. A loop looks at
 * the next character and hands over to the scanner for that kind of text, which moves the shared
 * position forward and either appends one token, skips the text, or records an error that stops
 * the run. Each appended token takes the current line number and whether blank space came before
 * it, so scanners must append before the line count moves on. Two free helpers fetch a source line
 * by number and lower-case a name.
 */
#include "vbscript/vb_lexer.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "common/hex_digit.h"
#include "vbscript/vb_convert.h"

namespace quodex::vb {
namespace {

struct KeywordName {
    std::string_view name;  // lower case
    Kw keyword;
};

// Matched by exact comparison against an already lower-cased name, so an entry with a capital
// letter would never be found. Order does not matter, since the search is linear.
constexpr KeywordName kKeywords[] = {
    {"and", Kw::And},         {"byref", Kw::ByRef},       {"byval", Kw::ByVal},
    {"call", Kw::Call},       {"case", Kw::Case},         {"class", Kw::Class},
    {"const", Kw::Const},     {"dim", Kw::Dim},           {"do", Kw::Do},
    {"each", Kw::Each},       {"else", Kw::Else},         {"elseif", Kw::ElseIf},
    {"empty", Kw::Empty},     {"end", Kw::End},           {"eqv", Kw::Eqv},
    {"erase", Kw::Erase},     {"exit", Kw::Exit},         {"false", Kw::False},
    {"for", Kw::For},         {"function", Kw::Function}, {"goto", Kw::GoTo},
    {"if", Kw::If},           {"imp", Kw::Imp},           {"in", Kw::In},
    {"is", Kw::Is},           {"let", Kw::Let},           {"loop", Kw::Loop},
    {"mod", Kw::Mod},         {"new", Kw::New},           {"next", Kw::Next},
    {"not", Kw::Not},         {"nothing", Kw::Nothing},   {"null", Kw::Null},
    {"on", Kw::On},           {"option", Kw::Option},     {"or", Kw::Or},
    {"private", Kw::Private}, {"public", Kw::Public},     {"redim", Kw::ReDim},
    {"resume", Kw::Resume},   {"select", Kw::Select},     {"set", Kw::Set},
    {"stop", Kw::Stop},       {"sub", Kw::Sub},           {"then", Kw::Then},
    {"to", Kw::To},           {"true", Kw::True},         {"until", Kw::Until},
    {"wend", Kw::Wend},       {"while", Kw::While},       {"with", Kw::With},
    {"xor", Kw::Xor},
};

Kw KeywordOf(std::string_view lower) {
    for (const KeywordName& k : kKeywords)
        if (k.name == lower)
            return k.keyword;
    return Kw::None;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    // Bytes of UTF-8 sequences count as letters, so names may use any alphabet.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           static_cast<unsigned char>(c) >= 0x80;
}
// An underscore may continue a name but not start one. So "x_" is a name, while the underscore in
// "x _" is free to act as a line continuation.
bool IsNameChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '_';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

class Lexer {
  public:
    Lexer(std::string_view code, std::vector<Token>* tokens, SyntaxError* error)
        : code_(code), tokens_(tokens), error_(error) {}

    // Returns false as soon as one step fails; the end token is then not appended.
    bool Run() {
        if (code_.substr(0, 3) == "\xEF\xBB\xBF")
            pos_ = 3;
        while (pos_ < code_.size()) {
            if (!Next())
                return false;
        }
        Token end;
        // Built by hand instead of through Push, which would stamp line_ as it stands. After "a"
        // and a line end, line_ is already 2, but the end token should say 1.
        end.kind = Tok::End;
        end.spaceBefore = true;
        // The end counts as on the last line that has text.
        end.line = lineEnded_ ? line_ - 1 : line_;
        if (end.line < 1)
            end.line = 1;
        tokens_->push_back(std::move(end));
        return true;
    }

  private:
    // Returns false so that a scanner can record the error and leave in one statement.
    bool Fail(std::int32_t number, const char* text) {
        error_->number = number;
        error_->description = text;
        error_->line = line_;
        return false;
    }

    // Lets scanners look ahead without bounds checks. A real zero byte in the code looks the same
    // as the end, so loops that must tell them apart also compare pos_ with the size.
    char At(std::size_t i) const { return i < code_.size() ? code_[i] : '\0'; }

    bool LineEndAt(std::size_t i) const { return At(i) == '\n' || At(i) == '\r'; }

    // Expects pos_ to be on a line end. CR LF counts as one line, as does a lone CR or LF.
    void SkipLineEnd() {
        if (At(pos_) == '\r' && At(pos_ + 1) == '\n')
            pos_ += 2;
        else
            ++pos_;
        ++line_;
        lineEnded_ = true;
        space_ = true;
    }

    // The returned reference lets the caller fill in text or value; it holds only until the next
    // Push, which may move the vector's storage.
    Token& Push(Tok kind) {
        Token t;
        t.kind = kind;
        t.spaceBefore = space_;
        t.line = line_;
        tokens_->push_back(std::move(t));
        space_ = false;
        lineEnded_ = false;
        return tokens_->back();
    }

    void SkipToLineEnd() {
        while (pos_ < code_.size() && !LineEndAt(pos_))
            ++pos_;
    }

    // Handles one piece of text at pos_, which must be inside the code. True means "carry on", not
    // that a token was added: blanks, comments and continuations add none.
    bool Next() {
        const char c = code_[pos_];
        if (IsBlank(c)) {
            ++pos_;
            space_ = true;
            return true;
        }
        if (c == '\n' || c == '\r') {
            // Blank and comment-only lines after a Newline add no second one: "a", an empty line,
            // then "b" gives a, Newline, b. The push comes before SkipLineEnd so the token carries
            // the number of the line it ends.
            if (tokens_->empty() || tokens_->back().kind != Tok::Newline)
                Push(Tok::Newline);
            SkipLineEnd();
            return true;
        }
        if (c == '\'') {
            // Stops in front of the line end, so the next step still produces the Newline that
            // ends the statement.
            SkipToLineEnd();
            return true;
        }
        // A continuation: underscore, optional blanks, then a line end or the end of the code. No
        // Newline token is added, so the statement runs on, yet line_ still advances.
        if (c == '_') {
            std::size_t i = pos_ + 1;
            while (IsBlank(At(i)))
                ++i;
            if (LineEndAt(i) || i >= code_.size()) {
                pos_ = i;
                if (pos_ < code_.size())
                    SkipLineEnd();
                space_ = true;
                return true;
            }
            return Fail(1032, "Invalid character");
        }
        if (IsLetter(c))
            return Name();
        if (IsDigit(c) || (c == '.' && IsDigit(At(pos_ + 1))))
            return Number();
        if (c == '"')
            return String();
        if (c == '#')
            return Date();
        if (c == '[')
            return BracketName();
        if (c == '&') {
            const char n = At(pos_ + 1);
            // Tells a radix literal from the concatenation operator: "&HFF" and "&17" are numbers,
            // while "& x" falls through to Operator.
            if (((n == 'h' || n == 'H') && HexDigitValue(At(pos_ + 2)) >= 0) ||
                ((n == 'o' || n == 'O') && IsDigit(At(pos_ + 2))) || IsDigit(n))
                return Radix();
        }
        return Operator();
    }

    bool Name() {
        const std::size_t start = pos_;
        while (pos_ < code_.size() && IsNameChar(code_[pos_]))
            ++pos_;
        const std::string_view text = code_.substr(start, pos_ - start);
        const std::string lower = LowerName(text);
        // "Rem" directly after a dot is a member name, as in "obj.Rem", not a comment. space_
        // still describes the gap before this name because Push has not reset it yet.
        const bool afterDot = !tokens_->empty() && tokens_->back().kind == Tok::Dot && !space_;
        if (lower == "rem" && !afterDot) {
            SkipToLineEnd();
            return true;
        }
        Token& t = Push(Tok::Name);
        t.text = std::string(text);
        // Set after a dot too, so "obj.End" yields a name carrying a keyword; text keeps the
        // spelling of the source.
        t.keyword = KeywordOf(lower);
        return true;
    }

    // Takes everything up to "]" on the same line, without the brackets. The keyword table is not
    // consulted, so a word like "end" can be written here without being marked as a keyword.
    bool BracketName() {
        const std::size_t start = ++pos_;
        while (pos_ < code_.size() && code_[pos_] != ']' && !LineEndAt(pos_))
            ++pos_;
        if (At(pos_) != ']')
            return Fail(1007, "Expected ']'");
        Token& t = Push(Tok::Name);
        t.text = std::string(code_.substr(start, pos_ - start));
        ++pos_;
        return true;
    }

    bool Number() {
        const std::size_t start = pos_;
        bool integral = true;
        while (IsDigit(At(pos_)))
            ++pos_;
        if (At(pos_) == '.') {
            integral = false;
            ++pos_;
            while (IsDigit(At(pos_)))
                ++pos_;
        }
        // An exponent counts only if a digit follows, directly or after a sign. "1e5" is one
        // number, but in "1ex" the number ends at 1 and "ex" becomes a name.
        if ((At(pos_) == 'e' || At(pos_) == 'E') &&
            (IsDigit(At(pos_ + 1)) ||
             ((At(pos_ + 1) == '+' || At(pos_ + 1) == '-') && IsDigit(At(pos_ + 2))))) {
            integral = false;
            pos_ += 2;
            while (IsDigit(At(pos_)))
                ++pos_;
        }
        const std::string_view text = code_.substr(start, pos_ - start);
        Token& t = Push(Tok::Literal);
        if (integral) {
            // Summed as a double so that long digit runs cannot overflow an integer. The smallest
            // fitting type wins: 32767 is 16-bit, 32768 is 32-bit, 2147483648 stays a double. A
            // minus sign is a separate token, so it plays no part here.
            double v = 0;
            for (char d : text)
                v = v * 10 + (d - '0');
            if (!std::isfinite(v))
                return Fail(1031, "Invalid number");
            if (v <= 32767)
                t.value = Value(static_cast<std::int16_t>(v));
            else if (v <= 2147483647.0)
                t.value = Value(static_cast<std::int32_t>(v));
            else
                t.value = Value(v);
            return true;
        }
        double v = 0;
        // from_chars ignores the locale, so the decimal separator is a point on every system.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
            return Fail(1031, "Invalid number");
        t.value = Value(v);
        return true;
    }

    // &H hexadecimal and &O (or a bare &) octal integers; a trailing & makes them Long.
    bool Radix() {
        ++pos_;
        int base = 8;
        if (At(pos_) == 'h' || At(pos_) == 'H') {
            base = 16;
            ++pos_;
        } else if (At(pos_) == 'o' || At(pos_) == 'O') {
            ++pos_;
        }
        std::uint64_t v = 0;
        // Stays set once v has passed 32 bits, so later digits that wrap v around cannot hide the
        // overflow. The remaining digits are still consumed.
        bool overflow = false;
        for (;;) {
            const int d = HexDigitValue(At(pos_));
            if (d < 0 || d >= base)
                break;
            v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
            if (v > 0xFFFFFFFFu)
                overflow = true;
            ++pos_;
        }
        bool isLong = false;
        if (At(pos_) == '&') {
            isLong = true;
            ++pos_;
        }
        if (overflow)
            return Fail(1031, "Invalid number");
        Token& t = Push(Tok::Literal);
        // The bits are kept and reread as signed: &HFFFF becomes -1, whereas &HFFFF& becomes
        // 65535. Without the suffix, &H10000 is already too wide for 16 bits and becomes 65536.
        if (!isLong && v <= 0xFFFF)
            t.value = Value(static_cast<std::int16_t>(static_cast<std::uint16_t>(v)));
        else
            t.value = Value(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
        return true;
    }

    // A doubled quote stands for one quote inside the string: "a""b" yields a"b. A string cannot
    // run past its line.
    bool String() {
        std::string text;
        ++pos_;
        for (;;) {
            if (pos_ >= code_.size() || LineEndAt(pos_))
                return Fail(1033, "Unterminated string constant");
            const char c = code_[pos_++];
            if (c == '"') {
                if (At(pos_) != '"')
                    break;
                ++pos_;
            }
            text.push_back(c);
        }
        Token& t = Push(Tok::Literal);
        t.value = Value(std::move(text));
        return true;
    }

    // The text between the two # signs must be on one line and be accepted by ParseDate; otherwise
    // the result is a syntax error.
    bool Date() {
        const std::size_t start = ++pos_;
        while (pos_ < code_.size() && code_[pos_] != '#' && !LineEndAt(pos_))
            ++pos_;
        if (At(pos_) != '#')
            return Fail(1002, "Syntax error");
        VbDate date;
        if (!ParseDate(code_.substr(start, pos_ - start), &date))
            return Fail(1002, "Syntax error");
        ++pos_;
        Token& t = Push(Tok::Literal);
        t.value = Value(date);
        return true;
    }

    bool Operator() {
        const char c = code_[pos_];
        const char n = At(pos_ + 1);
        Tok kind;
        std::size_t length = 1;
        switch (c) {
            case '+':
                kind = Tok::Plus;
                break;
            case '-':
                kind = Tok::Minus;
                break;
            case '*':
                kind = Tok::Star;
                break;
            case '/':
                kind = Tok::Slash;
                break;
            case '\\':
                kind = Tok::Backslash;
                break;
            case '^':
                kind = Tok::Caret;
                break;
            case '&':
                kind = Tok::Amp;
                break;
            case '=':
                kind = Tok::Eq;
                break;
            case '<':
                // The two characters must touch: "<>" is one token, "< >" is two.
                kind = n == '>' ? Tok::Ne : n == '=' ? Tok::Le : Tok::Lt;
                length = kind == Tok::Lt ? 1 : 2;
                break;
            case '>':
                kind = n == '=' ? Tok::Ge : Tok::Gt;
                length = kind == Tok::Gt ? 1 : 2;
                break;
            case '(':
                kind = Tok::LParen;
                break;
            case ')':
                kind = Tok::RParen;
                break;
            case ',':
                kind = Tok::Comma;
                break;
            case '.':
                kind = Tok::Dot;
                break;
            case ':':
                kind = Tok::Colon;
                break;
            default:
                return Fail(1032, "Invalid character");
        }
        pos_ += length;
        Push(kind);
        return true;
    }

    std::string_view code_;
    std::vector<Token>* tokens_;
    SyntaxError* error_;
    std::size_t pos_ = 0;
    int line_ = 1;
    // True when blank space, a line end or a continuation came since the last token; the start of
    // the code counts as space.
    bool space_ = true;
    // True while no token has followed the last line end; Run uses it to place the end token.
    bool lineEnded_ = false;
};

}  // namespace

// Replaces whatever tokens held. On false, error is filled and tokens holds only what was read up
// to the failure, with no end token.
bool Tokenize(std::string_view code, std::vector<Token>* tokens, SyntaxError* error) {
    tokens->clear();
    tokens->reserve(code.size() / 4 + 8);
    return Lexer(code, tokens, error).Run();
}

// Lines count from 1 and end by the same rules as in the lexer, so a token's or error's line
// number can be passed in. The result has no line end, and is empty when the code has fewer lines.
std::string LineText(std::string_view code, int line) {
    std::size_t pos = 0;
    for (int n = 1; n < line; ++n) {
        while (pos < code.size() && code[pos] != '\n' && code[pos] != '\r')
            ++pos;
        if (pos >= code.size())
            return std::string();
        pos += (code[pos] == '\r' && pos + 1 < code.size() && code[pos + 1] == '\n') ? 2 : 1;
    }
    std::size_t end = pos;
    while (end < code.size() && code[end] != '\n' && code[end] != '\r')
        ++end;
    return std::string(code.substr(pos, end - pos));
}

// Changes only ASCII letters. Bytes of UTF-8 sequences pass through unchanged, so names differing
// in the case of an accented letter stay different.
std::string LowerName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace quodex::vb
