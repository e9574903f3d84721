#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quodex {

// How a run of text looks: its colour as 0xRRGGBB and its weight and slant.
struct TextStyle {
    std::uint32_t color = 0;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

// Text as the editor shows it: UTF-8 bytes cut into runs of one style each.
struct StyledRun {
    std::string text;
    TextStyle style;
};

// The title an export or a print carries: the document's file, or "Untitled" for a new one.
std::string DocumentTitle(bool isNew, const std::string& fileName);

// A complete HTML document: the title, then the text in a fixed-pitch block, each run in its
// colour; "&", "<", ">" and '"' escaped.
std::string ExportHtml(const std::vector<StyledRun>& runs, const std::string& title);
// A complete RTF document: a colour table of the runs' colours, the text in Courier New 10
// point; "\", "{" and "}" escaped, line ends as \par, other characters beyond ASCII as \uN?.
std::string ExportRtf(const std::vector<StyledRun>& runs, const std::string& title);

// The name the export dialog proposes: the document's file with extension in place of its own.
std::string ExportFileName(const std::string& fileName, const std::string& extension);

}  // namespace quodex
