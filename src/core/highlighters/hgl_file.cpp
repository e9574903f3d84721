/*
 * Reads a user highlighter's definition from ini-like text and writes its extension list back to
 * the file. ParseHgl hands the text to an HglParser made for that one call, which walks it line by
 * line: ParseLine takes section headers and splits key=value lines, ParseKey stores a value
 * according to the current section, and ParseStyleKey fills the newest style. The section carries
 * over from line to line, so a key's meaning depends on the header above it. The first bad line
 * ends the parse with an error giving its number, while unknown sections and keys are passed over.
 */
#include "highlighters/hgl_file.h"

#include "app/ascii_case.h"
#include "app/text_file.h"
#include "common/hex_digit.h"
#include "options/ini_file.h"

namespace quodex {

namespace {

constexpr std::string_view kStylePrefix = "Style.";
constexpr std::string_view kBlanks = " \t";

// Runs of blanks count as one separator and yield no empty words, so a blank or empty text gives
// an empty list.
std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        auto start = text.find_first_not_of(kBlanks, at);
        if (start == std::string_view::npos)
            break;
        auto end = text.find_first_of(kBlanks, start);
        if (end == std::string_view::npos)
            end = text.size();
        words.emplace_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

// Nothing for any other text, the empty one included, so that the caller can tell a bad flag from
// a false one.
std::optional<bool> ParseFlag(std::string_view value) {
    if (value == "1" || EqualsIgnoreCase(value, "true") || EqualsIgnoreCase(value, "yes"))
        return true;
    if (value == "0" || EqualsIgnoreCase(value, "false") || EqualsIgnoreCase(value, "no"))
        return false;
    return std::nullopt;
}

// "#RRGGBB"
std::optional<std::uint32_t> ParseColor(std::string_view value) {
    if (value.size() != 7 || value[0] != '#')
        return std::nullopt;
    std::uint32_t color = 0;
    for (char c : value.substr(1)) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        // Six digits fill only 24 bits, so this cannot overflow: "#102030" gives 0x102030.
        color = color * 16 + static_cast<std::uint32_t>(digit);
    }
    return color;
}

// Good for one Parse only: the section, the line number and the definition are not reset, and the
// result is moved out. where is held as a view, so its text must outlive the parser.
class HglParser {
  public:
    HglParser(std::string_view where) : where_(where) {}

    Result<UserHighlighterDefinition> Parse(std::string_view text) {
        std::size_t at = 0;
        // The position just past a final line end still counts as an empty line, as does an empty
        // text; the loop then leaves through last.
        while (at <= text.size()) {
            auto end = text.find('\n', at);
            bool last = end == std::string_view::npos;
            std::string_view line = text.substr(at, last ? text.size() - at : end - at);
            ++lineNumber_;
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            // Tested before ParseLine, so sample lines that look like headers, comments or keys
            // are not read as such. The flag was set by the line before, so at is already the
            // start of the sample's first line.
            if (inSample_) {
                // The sample is the rest of the file, kept as written.
                def_.sample = std::string(text.substr(at));
                break;
            }
            if (auto failed = ParseLine(TrimBlanks(line)))
                return Failure{*failed};
            if (last)
                break;
            at = end + 1;
        }
        if (!sawHighlighter_ || def_.name.empty())
            return Failure{std::string(where_) + ": the [Highlighter] section gives no Name"};
        return std::move(def_);
    }

  private:
    std::string Error(std::string_view what) const {
        return std::string(where_) + ", line " + std::to_string(lineNumber_) + ": " +
               std::string(what);
    }

    // Answers the error's text, or nothing when the line is accepted; the other parsing methods
    // follow the same convention.
    std::optional<std::string> ParseLine(std::string_view line) {
        if (line.empty() || line[0] == ';' || line[0] == '#')
            return std::nullopt;
        if (line.front() == '[') {
            // A lone "[" fails here too, so size() - 2 below cannot wrap around.
            if (line.back() != ']')
                return Error("a section name must end with ]");
            // Blanks inside the brackets are dropped as well: "[ Style.Comment ]" starts a style
            // named "Comment".
            section_ = std::string(TrimBlanks(line.substr(1, line.size() - 2)));
            if (EqualsIgnoreCase(section_, "Highlighter"))
                sawHighlighter_ = true;
            else if (EqualsIgnoreCase(section_, "Sample"))
                inSample_ = true;
            else if (IsStyleSection())
                def_.styles.emplace_back(section_.substr(kStylePrefix.size()), HglStyle{});
            return std::nullopt;
        }
        // Only the first "=" splits the line, so a value may hold more of them: "Characters = +-="
        // gives "+-=".
        auto equals = line.find('=');
        if (equals == std::string_view::npos)
            return Error("expected key=value");
        if (section_.empty())
            return Error("a key before the first section");
        std::string_view key = TrimBlanks(line.substr(0, equals));
        std::string_view value = TrimBlanks(line.substr(equals + 1));
        return ParseKey(key, value);
    }

    // A bare "Style." without a name does not count; its keys are then ignored like those of an
    // unknown section.
    bool IsStyleSection() const {
        return section_.size() > kStylePrefix.size() &&
               EqualsIgnoreCase(std::string_view(section_).substr(0, kStylePrefix.size()),
                                kStylePrefix);
    }

    // On a bad value into keeps what it had.
    std::optional<std::string> Flag(std::string_view key, std::string_view value, bool& into) {
        auto flag = ParseFlag(value);
        if (!flag)
            return Error(std::string(key) + " must be 0 or 1");
        into = *flag;
        return std::nullopt;
    }

    std::optional<std::string> ParseKey(std::string_view key, std::string_view value) {
        auto is = [&](std::string_view name) { return EqualsIgnoreCase(key, name); };
        auto in = [&](std::string_view name) { return EqualsIgnoreCase(section_, name); };
        if (in("Highlighter")) {
            if (is("Name"))
                def_.name = std::string(value);
            else if (is("Extensions"))
                def_.extensions = SplitExtensions(value);
            else if (is("CaseSensitive"))
                return Flag(key, value, def_.caseSensitive);
        } else if (in("Keywords")) {
            // The key is free here: it names the group, and a key given twice adds a second group
            // instead of replacing the first.
            def_.keywords.push_back({std::string(key), SplitWords(value)});
        } else if (in("Comments")) {
            if (is("Line")) {
                // Markers add up over repeated Line keys, whereas a repeated Extensions key
                // replaces the earlier list.
                for (auto& marker : SplitWords(value))
                    def_.lineComments.push_back(marker);
            } else if (is("Block")) {
                auto markers = SplitWords(value);
                if (markers.size() != 2)
                    return Error("Block takes an opening and a closing marker");
                def_.blockComments.emplace_back(markers[0], markers[1]);
            }
        } else if (in("Strings")) {
            if (is("Delimiters")) {
                for (char c : value)
                    if (c != ' ' && c != '\t')
                        def_.stringDelimiters += c;
            } else if (is("Escape")) {
                // The size counts bytes, so a character of several bytes is refused. The value
                // comes trimmed, so a blank cannot be the escape; an empty value stores 0.
                if (value.size() > 1)
                    return Error("Escape is one character");
                def_.stringEscape = value.empty() ? 0 : value[0];
            }
        } else if (in("Numbers")) {
            if (is("Enabled"))
                return Flag(key, value, def_.numbers);
        } else if (in("Symbols")) {
            if (is("Characters"))
                def_.symbols = std::string(value);
        } else if (IsStyleSection()) {
            // back() is this section's own entry, because ParseLine appended one when it met the
            // header, using the same IsStyleSection test.
            return ParseStyleKey(key, value, def_.styles.back().second);
        }
        return std::nullopt;
    }

    std::optional<std::string> ParseStyleKey(std::string_view key, std::string_view value,
                                             HglStyle& style) {
        auto is = [&](std::string_view name) { return EqualsIgnoreCase(key, name); };
        if (is("Foreground") || is("Background")) {
            std::optional<std::uint32_t> color;
            // An empty value is no error: it leaves the colour unset, clearing one given earlier
            // in the section.
            if (!value.empty()) {
                color = ParseColor(value);
                if (!color)
                    return Error(std::string(key) + " must be a colour written #RRGGBB");
            }
            (is("Foreground") ? style.foreground : style.background) = color;
        } else if (is("Bold")) {
            return Flag(key, value, style.bold);
        } else if (is("Italic")) {
            return Flag(key, value, style.italic);
        } else if (is("Underline")) {
            return Flag(key, value, style.underline);
        } else if (is("StrikeOut")) {
            return Flag(key, value, style.strikeout);
        }
        return std::nullopt;
    }

    std::string_view where_;
    UserHighlighterDefinition def_;
    std::string section_;
    int lineNumber_ = 0;
    bool sawHighlighter_ = false;
    bool inSample_ = false;
};

}  // namespace

// Extensions "c" and "h" give "*.c;*.h"; without extensions the result is empty.
std::string UserHighlighterDefinition::Patterns() const {
    std::string patterns;
    for (const auto& extension : extensions) {
        if (!patterns.empty())
            patterns += ';';
        patterns += "*." + extension;
    }
    return patterns;
}

// The first style of that name wins, letter case ignored; null when there is none. The pointer
// leads into styles, so it holds only until that list changes.
const HglStyle* UserHighlighterDefinition::StyleOf(std::string_view attribute) const {
    for (const auto& [styleName, style] : styles)
        if (EqualsIgnoreCase(styleName, attribute))
            return &style;
    return nullptr;
}

Result<UserHighlighterDefinition> ParseHgl(std::string_view text, std::string_view where) {
    return HglParser(where).Parse(text);
}

// The path doubles as where, so parse errors name the file.
Result<UserHighlighterDefinition> LoadHgl(const std::string& path) {
    auto text = ReadWholeFile(path);
    if (!text)
        return text.failure();
    return ParseHgl(text.value(), path);
}

// SplitExtensions reads this form back to the same list as long as no extension is empty or holds
// a blank.
std::string JoinExtensions(const std::vector<std::string>& extensions) {
    std::string list;
    for (const auto& extension : extensions) {
        if (!list.empty())
            list += ' ';
        list += extension;
    }
    return list;
}

std::vector<std::string> SplitExtensions(std::string_view list) {
    return SplitWords(list);
}

// Writes the key that ParseKey reads under [Highlighter], so the next LoadHgl finds the new list.
Status SaveHglExtensions(const std::string& path, const std::vector<std::string>& extensions) {
    return IniFile(path).Write("Highlighter", "Extensions", JoinExtensions(extensions));
}

}  // namespace quodex
