#include "engine/trailing_blanks.h"

#include <cstring>

#include "common/output_writer.h"

namespace quodex {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

void WriteWithoutTrailingBlanks(std::string_view lines, OutputWriter& out) {
    const char* run = lines.data();  // start of what is still to be written unchanged
    const char* p = run;
    const char* const end = lines.data() + lines.size();
    while (p < end) {
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
        if (!cr || cr + 1 >= end || cr[1] != '\n') {
            // Not a line end of the output form (a lone CR cannot be in one): nothing to trim.
            p = cr ? cr + 1 : end;
            continue;
        }
        const char* contentEnd = cr;
        while (contentEnd > p && IsBlank(contentEnd[-1]))
            --contentEnd;
        if (contentEnd != cr) {
            out.Write(run, static_cast<std::size_t>(contentEnd - run));
            run = cr;  // the CR LF starts the next run
        }
        p = cr + 2;
    }
    out.Write(run, static_cast<std::size_t>(end - run));
}

void WriteLines(std::string_view lines, bool trim, OutputWriter& out) {
    if (trim)
        WriteWithoutTrailingBlanks(lines, out);
    else
        out.Write(lines);
}

}  // namespace quodex
