/*
 * Builds the text that editing commands insert, substitute or display. Case shifting, number
 * ranges, column insertion and Base64 work on their arguments alone, while the functions taking a
 * UserInteraction first obtain their input from a prompt or the selection and then hand it to
 * these helpers. Typed numbers pass through ParseCommandInteger, and each caller decides whether a
 * rejected entry ends the command or becomes a default number. The Ask functions return nullopt
 * when there is nothing to insert; the Show functions display their result in an input box and
 * ignore its answer.
 */
#include "datatools/text_transforms.h"

#include <limits>

#include "common/decimal.h"

namespace quodex {

namespace {

// Adds Shift to bytes from First to Last: 'a' (97) with a shift of -32 becomes 'A' (65). Bytes
// above 127 fall outside both letter ranges whether char is signed or not.
template <char First, char Last, int Shift>
std::string ShiftLetters(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= First && c <= Last)
            c = char(c + Shift);
    }
    return out;
}

}  // namespace

std::string UpperCaseAscii(std::string_view text) {
    return ShiftLetters<'a', 'z', 'A' - 'a'>(text);
}

std::string LowerCaseAscii(std::string_view text) {
    return ShiftLetters<'A', 'Z', 'a' - 'A'>(text);
}

std::optional<std::int32_t> ParseCommandInteger(std::string_view text) {
    auto value = ParseDecimal(text);
    // The range is tested before the narrowing cast, so 2147483648 is refused instead of wrapping
    // to a negative number.
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max() || *value == -1000)
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::string CharacterForCode(std::int64_t code) {
    // The count constructor keeps code 0 as a string of one NUL byte instead of an empty string.
    return std::string(1, static_cast<char>(static_cast<std::uint64_t>(code) & 0xFF));
}

std::optional<std::string> AskAsciiCodeCharacter(UserInteraction& ui) {
    auto entry = ui.InputBox("Insert ASCII Code as Charactor", "Enter ASCII Code", "");
    if (!entry)
        return std::nullopt;
    auto code = ParseCommandInteger(*entry);
    if (!code) {
        ShowError(ui, "Please enter a valid integer value.");
        return std::nullopt;
    }
    return CharacterForCode(*code);
}

std::vector<std::string> NumberRange(std::int64_t from, std::int64_t to) {
    std::vector<std::string> numbers;
    std::int64_t step = to >= from ? 1 : -1;
    // The end test follows the push, so equal bounds give one number and n never steps beyond to,
    // even at the limits of the type.
    for (std::int64_t n = from;; n += step) {
        numbers.push_back(std::to_string(n));
        if (n == to)
            break;
    }
    return numbers;
}

std::optional<std::vector<std::string>> AskNumCount(UserInteraction& ui) {
    auto entry = ui.InputBox("Insert Numeric Count", "Enter Number Range", "0-10");
    if (!entry || entry->empty())
        return std::nullopt;
    auto dash = entry->find('-');
    if (dash == std::string::npos) {
        // The message speaks of starting at 0, but nothing is inserted: a range was not given.
        Inform(ui, "Range not found, starting at 0");
        return std::nullopt;
    }
    std::string_view text(*entry);
    std::int64_t from = ParseCommandInteger(text.substr(0, dash)).value_or(0);
    // Only the first dash splits the entry, so "5--2" counts down from 5 to -2. With the dash
    // last, substr starts at the end and yields an empty view.
    std::int64_t to = ParseCommandInteger(text.substr(dash + 1)).value_or(10);
    return NumberRange(from, to);
}

void InsertColumn(std::vector<std::string>& lines, std::size_t line, std::size_t column,
                  const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::size_t at = line + i;
        if (at >= lines.size())
            lines.resize(at + 1);
        // Taken after the resize, which may move the strings and invalidate earlier references.
        std::string& target = lines[at];
        if (target.size() < column)
            target.resize(column, ' ');
        // Text from the column onward shifts right: "7" at column 4 of "ab" gives "ab", two
        // spaces, "7".
        target.insert(column, texts[i]);
    }
}

void ShowAsciiCode(UserInteraction& ui, std::string_view selection) {
    std::string shown(selection);
    if (selection.size() != 1) {
        auto entry = ui.InputBox("Get ASCII code for charactor", "Enter Charactor", "");
        // An empty entry has no character whose code could be shown.
        if (!entry || entry->empty())
            return;
        shown = *entry;
    }
    // Both paths leave at least one byte for front(). The unsigned cast shows byte 0xE9 as 233,
    // not as a negative number.
    auto code = static_cast<unsigned char>(shown.front());
    (void)ui.InputBox("ASCII code value", "ASCII code for " + shown + " is", std::to_string(code));
}

void ShowCharacterForCode(UserInteraction& ui, std::string_view selection) {
    std::string shown(selection);
    std::int64_t code = 0;
    // The condition tests whether a number was parsed, not its value, so a selected "0" is shown
    // without a prompt.
    if (auto selected = selection.empty() ? std::nullopt : ParseCommandInteger(selection)) {
        code = *selected;
    } else {
        auto entry = ui.InputBox("Get ASCII charactor for code", "Enter Code", "");
        if (!entry)
            return;
        shown = *entry;
        code = ParseCommandInteger(*entry).value_or(0);
    }
    (void)ui.InputBox("ASCII Charactor value", "ASCII charactor for " + shown + " is",
                      CharacterForCode(code));
}

std::string Base64Encode(std::string_view bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Adding to i avoids the unsigned wrap that size() - 3 would have for inputs under three
    // bytes.
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes form 24 bits, read as four 6-bit indexes: "Man" is 0x4D616E, giving 19, 22,
        // 5, 46 and so "TWFu".
        std::uint32_t v = std::uint32_t(static_cast<unsigned char>(bytes[i])) << 16 |
                          std::uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                          std::uint32_t(static_cast<unsigned char>(bytes[i + 2]));
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes remain, and the absent low bits stay zero: "M" gives "TQ==", "Ma" gives
        // "TWE=".
        std::uint32_t v = std::uint32_t(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2)
            v |= std::uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace quodex
