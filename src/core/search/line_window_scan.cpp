#include "search/line_window_scan.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/output_writer.h"

namespace quodex {

namespace {

// The window: at most N lines in a ring with one slot more, which the next line is read into
// while the window is still whole; so sliding it copies and swaps no line, and a line's memory
// is reused by the lines after it.
class LineRing {
  public:
    explicit LineRing(std::size_t lines) : slots_(lines + 1), lines_(lines) {}

    std::size_t size() const { return size_; }
    bool full() const { return size_ == lines_; }
    const TextLine& operator[](std::size_t k) const { return slots_[(start_ + k) % slots_.size()]; }
    // The free slot after the last line; read into, then Push()ed.
    TextLine& Spare() { return slots_[(start_ + size_) % slots_.size()]; }
    void Push() { ++size_; }
    void DropFirst() {
        start_ = (start_ + 1) % slots_.size();
        --size_;
    }

  private:
    std::vector<TextLine> slots_;
    const std::size_t lines_;
    std::size_t start_ = 0;
    std::size_t size_ = 0;
};

bool StartsWith(const TextLine& line, std::string_view head) {
    return line.Head().substr(0, head.size()) == head;
}

bool EndsWith(const TextLine& line, std::string_view tail) {
    const std::string_view t = line.Tail();
    return t.size() >= tail.size() && t.substr(t.size() - tail.size()) == tail;
}

bool Equals(const TextLine& line, std::string_view text) {
    return line.length == static_cast<std::int64_t>(text.size()) && StartsWith(line, text);
}

bool Contains(const TextLine& line, std::string_view needle) {
    return line.cut ? line.holdsNeedle : line.head.find(needle) != std::string::npos;
}

// Whether the pattern occurs in the window, by the shape FindPattern describes, tested on lines
// that may be cut: the reader keeps enough of each line's start and end for every line of the
// pattern.
bool WindowMatches(const FindPattern& pattern, const LineRing& window) {
    const std::vector<std::string>& lines = pattern.Lines();
    const std::size_t n = lines.size();
    if (pattern.Empty() || window.size() < n)
        return false;
    const bool anchored = pattern.EndsWithLineBreak();
    if (n == 1)
        return anchored ? EndsWith(window[0], lines[0]) : Contains(window[0], lines[0]);
    if (!EndsWith(window[0], lines[0]))
        return false;
    for (std::size_t k = 1; k + 1 < n; ++k) {
        if (!Equals(window[k], lines[k]))
            return false;
    }
    return anchored ? Equals(window[n - 1], lines[n - 1]) : StartsWith(window[n - 1], lines[n - 1]);
}

void WriteLine(OutputWriter& out, const TextLine& line, const TextLineReader& reader,
               std::string_view lineEnd) {
    if (line.cut) {
        out.WriteFileRange(reader.Descriptor(), line.offset, static_cast<std::size_t>(line.length),
                           &reader.Path());
    } else {
        out.Write(line.head);
    }
    out.Write(lineEnd);
}

std::string_view HitText(const TextLine& line, std::string& scratch) {
    if (line.length <= static_cast<std::int64_t>(kHitTextLimit))
        return line.head;
    scratch.assign(line.head, 0, kHitTextLimit).append(kHitTextCut);
    return scratch;
}

}  // namespace

long long ScanLineWindows(TextLineReader& reader, const FindPattern& pattern, OutputWriter* out,
                          std::string_view replacement, const LineHit& onHit,
                          std::string_view lineEnd, std::size_t holdLimit) {
    std::size_t longest = 0;
    for (const std::string& line : pattern.Lines())
        longest = std::max(longest, line.size());
    const bool contains = pattern.LineCount() == 1 && !pattern.EndsWithLineBreak();
    reader.SetLongLineRule({holdLimit, std::max(kHitTextLimit, longest), longest,
                            contains ? std::string_view(pattern.Lines()[0]) : std::string_view()});

    LineRing window(pattern.LineCount());
    while (!window.full() && reader.ReadLine(window.Spare()))
        window.Push();
    if (window.size() == 0)
        return 0;

    long long i = 0;        // lines that have left the window
    long long written = 0;  // lines the output already accounts for
    long long found = 0;
    std::string text;
    for (bool first = true;; first = false) {
        if (!first) {
            if (!reader.ReadLine(window.Spare()))
                break;
            ++i;
            if (out && i > written) {
                WriteLine(*out, window[0], reader, lineEnd);
                ++written;
            }
            window.DropFirst();
            window.Push();
        }
        if (WindowMatches(pattern, window)) {
            ++found;
            onHit(LineNumber(i + 1), HitText(window[0], text));
            if (out) {
                out->Write(replacement);
                out->Write(lineEnd);
                written = i + static_cast<long long>(window.size());
            }
        }
    }
    if (out && found > 0) {
        for (std::size_t k = 0; k < window.size(); ++k) {
            if (i + static_cast<long long>(k) + 1 > written)
                WriteLine(*out, window[k], reader, lineEnd);
        }
    }
    return found;
}

}  // namespace quodex
