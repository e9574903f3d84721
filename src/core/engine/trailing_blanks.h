#pragma once

#include <string_view>

namespace quodex {

class OutputWriter;

// Writes lines in output form (each followed by CR LF, or each by LF) without the spaces and tabs
// that end each line. Lines without trailing blanks, the usual case, go out in runs of many lines.
void WriteWithoutTrailingBlanks(std::string_view lines, OutputWriter& out);

// Writes lines as they are, or without trailing blanks when trim is set.
void WriteLines(std::string_view lines, bool trim, OutputWriter& out);

}  // namespace quodex
