/*
 * Decides how a document's lines end, from a fixed choice or from the file's first bytes.
 * ChooseFileLineEnds opens the path only for Auto, and DetectFileLineEnds fills a sample that
 * DetectLineEnds scans. A sample that shows no line end, as from an empty or unreadable file,
 * comes out as CrLf.
 */
#include "lines/line_ends.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace quodex {

std::string_view LineEndsCaption(LineEnds ends) {
    return ends == LineEnds::Lf ? "LF" : "CR LF";
}

std::string_view LineEndsChoiceName(LineEndsChoice choice) {
    switch (choice) {
        case LineEndsChoice::CrLf:
            return "crlf";
        case LineEndsChoice::Lf:
            return "lf";
        case LineEndsChoice::Auto:
            break;
    }
    return "auto";
}

std::optional<LineEndsChoice> ParseLineEndsChoice(std::string_view name) {
    for (LineEndsChoice choice : {LineEndsChoice::Auto, LineEndsChoice::CrLf, LineEndsChoice::Lf}) {
        const std::string_view known = LineEndsChoiceName(choice);
        // The sizes must match first, since std::equal reads as many characters of known as name
        // has. Setting bit 0x20 lowers an ASCII capital, 'L' 0x4C to 'l' 0x6C, so "LF" is
        // accepted.
        if (name.size() == known.size() &&
            std::equal(name.begin(), name.end(), known.begin(),
                       [](char a, char b) { return (a | 0x20) == b; })) {
            return choice;
        }
    }
    return std::nullopt;
}

LineEnds DetectLineEnds(std::string_view head) {
    const char* const begin = head.data();
    const char* const end = begin + head.size();
    bool sawLf = false;
    for (const char* p = begin; p < end;) {
        const void* hit = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        if (!hit)
            break;
        const char* lf = static_cast<const char*>(hit);
        // A CR LF decides at once, while a lone LF is only noted: "a\nb\r\n" gives CrLf although
        // its first break is a lone LF. An LF at the very start has no byte before it to look at.
        if (lf > begin && lf[-1] == '\r')
            return LineEnds::CrLf;
        sawLf = true;
        p = lf + 1;
    }
    return sawLf ? LineEnds::Lf : LineEnds::CrLf;
}

LineEnds DetectFileLineEnds(int fd) {
    std::vector<char> head(kLineEndsSampleSize);
    std::size_t got = 0;
    while (got < head.size()) {
        const ssize_t n =
            ::pread(fd, head.data() + got, head.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return DetectLineEnds(std::string_view(head.data(), got));
}

LineEnds ChooseLineEnds(LineEndsChoice choice, int fd) {
    switch (choice) {
        case LineEndsChoice::CrLf:
            return LineEnds::CrLf;
        case LineEndsChoice::Lf:
            return LineEnds::Lf;
        case LineEndsChoice::Auto:
            break;
    }
    return DetectFileLineEnds(fd);
}

LineEnds ChooseFileLineEnds(LineEndsChoice choice, const std::string& path) {
    // A fixed choice never touches the descriptor, so -1 will do.
    if (choice != LineEndsChoice::Auto)
        return ChooseLineEnds(choice, -1);
    // O_NONBLOCK keeps the open from waiting for a writer when path is a FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return LineEnds::CrLf;
    const LineEnds ends = DetectFileLineEnds(fd);
    ::close(fd);
    return ends;
}

}  // namespace quodex
