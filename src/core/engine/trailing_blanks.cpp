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
        const char* lf =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (!lf)
            break;
        // Lines hold no CR or LF: a CR right before the LF is part of a CR LF line end.
        const char* lineEnd = lf > p && lf[-1] == '\r' ? lf - 1 : lf;
        const char* contentEnd = lineEnd;
        while (contentEnd > p && IsBlank(contentEnd[-1]))
            --contentEnd;
        if (contentEnd != lineEnd) {
            out.Write(run, static_cast<std::size_t>(contentEnd - run));
            run = lineEnd;  // the line end starts the next run
        }
        p = lf + 1;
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
