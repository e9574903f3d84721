#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/result.h"

namespace quodex {

// How one kind of text is drawn. Colours are 0xRRGGBB; none means the editor's own.
struct HglStyle {
    std::optional<std::uint32_t> foreground;
    std::optional<std::uint32_t> background;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    bool operator==(const HglStyle&) const = default;
};

struct HglKeywordGroup {
    std::string name;
    std::vector<std::string> words;
};

// A user highlighter as its ".hgl" file defines it (the format is described in data/README.md).
struct UserHighlighterDefinition {
    std::string name;
    // Without dots, as written (PAS DPR).
    std::vector<std::string> extensions;
    bool caseSensitive = false;
    std::vector<HglKeywordGroup> keywords;
    std::vector<std::string> lineComments;
    // Opening and closing markers of comments that may span lines.
    std::vector<std::pair<std::string, std::string>> blockComments;
    std::string stringDelimiters;
    // The character that makes the next one part of a string; 0 when there is none.
    char stringEscape = 0;
    bool numbers = true;
    std::string symbols;
    // By attribute name: "Default", "Comment", "String", "Number", "Symbol" or a keyword group.
    std::vector<std::pair<std::string, HglStyle>> styles;
    std::string sample;

    // The extensions as file patterns: "*.pas;*.dpr".
    std::string Patterns() const;
    // The style of an attribute, or nullptr when the file gives none.
    const HglStyle* StyleOf(std::string_view attribute) const;
};

// Parses the text of a ".hgl" file; where names the file in messages. A file without a
// [Highlighter] section or a name, a line that is neither a section, a key nor a comment, or a
// bad value fails with the line it is on.
Result<UserHighlighterDefinition> ParseHgl(std::string_view text, std::string_view where);
Result<UserHighlighterDefinition> LoadHgl(const std::string& path);

// The extension list as the file stores it: space-separated, without dots.
std::string JoinExtensions(const std::vector<std::string>& extensions);
std::vector<std::string> SplitExtensions(std::string_view list);

// Stores a new extension list in the file, leaving every other line as it was.
Status SaveHglExtensions(const std::string& path, const std::vector<std::string>& extensions);

}  // namespace quodex
