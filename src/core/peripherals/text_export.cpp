/*
 * Renders styled runs as complete HTML or RTF documents and works out titles and file names for
 * them. Both exporters walk the runs in order, skip empty ones and escape the text of each. HTML
 * puts the style on each span, whereas RTF refers to a colour table that precedes the text, so its
 * body is built first and the parts are joined at the end.
 */
#include "peripherals/text_export.h"

#include <cstdio>

#include "app/path_names.h"
#include "app/text_units.h"

namespace quodex {
namespace {

std::string HexColor(std::uint32_t color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", color & 0xFFFFFFu);
    return text;
}

// One UTF-16 unit as RTF's signed \uN, followed by "?" for readers without Unicode.
std::string RtfUnit(std::uint32_t unit) {
    // RTF takes a signed 16-bit number, so units above 32767 wrap to negative: 0xD83D, which is
    // 55357, is written as -10179.
    const int value = unit > 32767 ? static_cast<int>(unit) - 65536 : static_cast<int>(unit);
    return "\\u" + std::to_string(value) + "?";
}

std::string EscapeRtf(const std::string& text) {
    std::string escaped;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        // CR LF is one line end and must be tested before the single characters, or it would give
        // two paragraphs.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            escaped += "\\par\n";
            i += 2;
            continue;
        }
        if (c == '\n' || c == '\r') {
            escaped += "\\par\n";
            ++i;
            continue;
        }
        if (c == '\\' || c == '{' || c == '}') {
            escaped += '\\';
            escaped += c;
            ++i;
            continue;
        }
        if (c == '\t') {
            // The space ends the control word and is not shown; without it, following letters
            // would join the word "tab".
            escaped += "\\tab ";
            ++i;
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x80) {
            escaped += c;
            ++i;
            continue;
        }
        const auto [code, length] = Utf8CodePointAt(text, i);
        i += length;
        if (code > 0xFFFF) {
            const std::uint32_t v = code - 0x10000;
            escaped += RtfUnit(0xD800 + (v >> 10));
            escaped += RtfUnit(0xDC00 + (v & 0x3FF));
        } else {
            escaped += RtfUnit(code);
        }
    }
    return escaped;
}

}  // namespace

std::string DocumentTitle(bool isNew, const std::string& fileName) {
    return isNew || fileName.empty() ? "Untitled" : fileName;
}

std::string ExportHtml(const std::vector<StyledRun>& runs, const std::string& title) {
    std::string html =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
        MarkupEscaped(title) +
        "</title>\n</head>\n<body>\n<pre style=\"font-family: 'Courier New', monospace; "
        "font-size: 10pt\">";
    for (const StyledRun& run : runs) {
        if (run.text.empty())
            continue;
        std::string style = "color: " + HexColor(run.style.color);
        if (run.style.bold)
            style += "; font-weight: bold";
        if (run.style.italic)
            style += "; font-style: italic";
        html += "<span style=\"" + style + "\">" + MarkupEscaped(run.text) + "</span>";
    }
    return html + "</pre>\n</body>\n</html>\n";
}

std::string ExportRtf(const std::vector<StyledRun>& runs, const std::string& title) {
    std::vector<std::uint32_t> colors;
    // Returns the colour's number in the table, adding it at first use. Numbers start at 1 because
    // the table's empty first entry, the lone ";", is number 0, the default colour.
    const auto colorIndex = [&colors](std::uint32_t color) {
        for (std::size_t i = 0; i < colors.size(); ++i)
            if (colors[i] == color)
                return static_cast<int>(i) + 1;
        colors.push_back(color);
        return static_cast<int>(colors.size());
    };
    std::string body;
    for (const StyledRun& run : runs) {
        if (run.text.empty())
            continue;
        // The mask comes before the lookup, so colours that differ only in the top byte share one
        // entry. The braces keep the run's formatting from reaching the next run.
        body += "{\\cf" + std::to_string(colorIndex(run.style.color & 0xFFFFFFu));
        if (run.style.bold)
            body += "\\b";
        if (run.style.italic)
            body += "\\i";
        body += " " + EscapeRtf(run.text) + "}";
    }
    std::string table = "{\\colortbl ;";
    for (std::uint32_t color : colors)
        table += "\\red" + std::to_string((color >> 16) & 0xFF) + "\\green" +
                 std::to_string((color >> 8) & 0xFF) + "\\blue" + std::to_string(color & 0xFF) +
                 ";";
    table += "}";
    // Font size is in half-points, so \fs20 is 10 point.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\n" + table +
           "\n{\\info{\\title " + EscapeRtf(title) + "}}\n\\f0\\fs20\n" + body + "\n}\n";
}

std::string ExportFileName(const std::string& fileName, const std::string& extension) {
    const std::string name = BaseName(fileName);
    // Only the base name is searched, so a dot in a folder name is never taken for an extension.
    // Just the last extension goes: "report.v2.txt" exported as "html" becomes "report.v2.html".
    const std::size_t dot = name.find_last_of('.');
    return FolderOf(fileName) + (dot == std::string::npos ? name : name.substr(0, dot)) + "." +
           extension;
}

}  // namespace quodex
