/*
 * Turns the text of a template file into AcpTemplate values and works out what to insert for one
 * of them. ParseAcpTemplates gathers body lines under the open header, and Finish closes that
 * template when the next header or the end of the text comes. DecodeBody resolves the bars after
 * the lines are joined, so one caret counts for the whole body, not one a line. InsertionOf maps
 * that caret onto text with the document's line ends and indentation.
 */
#include "highlighters/acp_templates.h"

#include <optional>

#include "app/text_file.h"
#include "options/ini_file.h"

namespace quodex {

namespace {

struct Header {
    std::string_view name;
    std::string_view description;
};

// A line of the form "[name | description]" with a name; anything else is a body line.
std::optional<Header> HeaderOf(std::string_view line) {
    // Trailing blanks are forgiven, leading ones are not: " [a | b]" stays a body line.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    // The size test comes first because front() and back() need a non-empty view.
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return std::nullopt;
    const std::string_view inside = line.substr(1, line.size() - 2);
    // The first bar splits, so "[a | b | c]" gives the name "a" and the description "b | c".
    const std::size_t bar = inside.find('|');
    if (bar == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = TrimBlanks(inside.substr(0, bar));
    if (name.empty())
        return std::nullopt;
    return Header{name, TrimBlanks(inside.substr(bar + 1))};
}

// The first lone "|" marks the caret and goes; "||" stands for one bar, and so does a lone bar
// after the caret's.
void DecodeBody(std::string_view raw, AcpTemplate& entry) {
    // For example, "a||b|c" becomes the body "a|bc" with the caret at 3, just before the "c".
    bool caretSeen = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '|') {
            entry.body += raw[i];
        } else if (i + 1 < raw.size() && raw[i + 1] == '|') {
            entry.body += '|';
            ++i;
        } else if (!caretSeen) {
            entry.caret = entry.body.size();
            caretSeen = true;
        } else {
            entry.body += '|';
        }
    }
    if (!caretSeen)
        entry.caret = entry.body.size();
}

void Finish(std::optional<AcpTemplate>& current, std::vector<std::string_view>& lines,
            std::vector<AcpTemplate>& into) {
    if (!current)
        return;
    while (!lines.empty() && TrimBlanks(lines.back()).empty())
        lines.pop_back();
    std::string raw;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            raw += '\n';
        raw += lines[i];
    }
    DecodeBody(raw, *current);
    into.push_back(std::move(*current));
    current.reset();
    lines.clear();
}

}  // namespace

std::vector<AcpTemplate> ParseAcpTemplates(std::string_view text) {
    std::vector<AcpTemplate> templates;
    const std::vector<std::string> lines = SplitTextLines(text);
    std::optional<AcpTemplate> current;
    // These views point into the strings of lines, which must stay unchanged until Finish has
    // copied them.
    std::vector<std::string_view> body;
    for (const std::string& line : lines) {
        if (std::optional<Header> header = HeaderOf(line)) {
            Finish(current, body, templates);
            current =
                AcpTemplate{std::string(header->name), std::string(header->description), {}, 0};
        } else if (current) {
            body.push_back(line);
        }
    }
    // No header follows the last template, so it is closed here.
    Finish(current, body, templates);
    return templates;
}

Result<std::vector<AcpTemplate>> LoadAcpTemplates(const std::string& path) {
    Result<std::string> text = ReadWholeFile(path);
    if (!text.ok())
        return text.failure();
    return ParseAcpTemplates(text.value());
}

TemplateInsertion InsertionOf(const AcpTemplate& entry, std::string_view lineEnd,
                              std::string_view indent) {
    TemplateInsertion insertion;
    // With the body "a\n\nb", a two-blank indent and the caret at 0, the empty line gets no
    // indent; with the caret at 2 it does, and the caret lands after it.
    for (std::size_t i = 0; i < entry.body.size(); ++i) {
        if (i == entry.caret)
            insertion.caret = insertion.text.size();
        if (entry.body[i] == '\n') {
            insertion.text += lineEnd;
            // An empty line stays empty, unless the caret is to stand on it.
            const bool emptyLine = i + 1 == entry.body.size() || entry.body[i + 1] == '\n';
            if (!emptyLine || entry.caret == i + 1)
                insertion.text += indent;
        } else {
            insertion.text += entry.body[i];
        }
    }
    // A caret at the end of the body is not met in the loop.
    if (entry.caret >= entry.body.size())
        insertion.caret = insertion.text.size();
    return insertion;
}

}  // namespace quodex
