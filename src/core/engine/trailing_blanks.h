#pragma once

#include <string_view>

namespace quodex {

class OutputWriter;

// Writes lines in output form (each followed by CR LF) without the spaces and tabs that end
// each line. Lines without trailing blanks, the usual case, go out in runs of many lines.
void WriteWithoutTrailingBlanks(std::string_view lines, OutputWriter& out);

}  // namespace quodex
