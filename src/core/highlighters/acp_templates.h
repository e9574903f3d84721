#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace quodex {

// One template of a highlighter's ".acp" file: the body's lines are joined by "\n", and caret
// is the byte offset in the body where the caret goes once it is inserted.
struct AcpTemplate {
    std::string name;
    std::string description;
    std::string body;
    std::size_t caret = 0;

    bool operator==(const AcpTemplate&) const = default;
};

// The templates of an ".acp" text, in file order (the format is in data/README.md). A header
// line "[name | description]" starts a template; the lines up to the next header are its body,
// without the blank lines that end it. Text before the first header is commentary.
std::vector<AcpTemplate> ParseAcpTemplates(std::string_view text);

// The templates of the file at path; the failure carries the system's text and the path.
Result<std::vector<AcpTemplate>> LoadAcpTemplates(const std::string& path);

// The text to insert for a template and the caret's offset in it: line ends as the document
// has them, and each line after the first starts with indent, the caret line's own indentation,
// so that a block stays aligned where it is expanded.
struct TemplateInsertion {
    std::string text;
    std::size_t caret = 0;
};
TemplateInsertion InsertionOf(const AcpTemplate& entry, std::string_view lineEnd,
                              std::string_view indent);

}  // namespace quodex
