#include "search/line_window_scan.h"

#include <string>
#include <utility>
#include <vector>

#include "common/output_writer.h"

namespace quodex {

namespace {

// The window: at most N lines in a ring of strings, so sliding it copies no line and a line's
// memory is reused by the lines after it.
class LineRing {
  public:
    explicit LineRing(std::size_t capacity) : slots_(capacity) {}

    std::size_t size() const { return size_; }
    bool full() const { return size_ == slots_.size(); }
    const std::string& operator[](std::size_t k) const {
        return slots_[(start_ + k) % slots_.size()];
    }
    // The free slot after the last line; swapped with or read into, then Push()ed.
    std::string& Spare() { return slots_[(start_ + size_) % slots_.size()]; }
    void Push() { ++size_; }
    void DropFirst() {
        start_ = (start_ + 1) % slots_.size();
        --size_;
    }

  private:
    std::vector<std::string> slots_;
    std::size_t start_ = 0;
    std::size_t size_ = 0;
};

void WriteLine(OutputWriter& out, std::string_view line) {
    out.Write(line);
    out.Write("\r\n", 2);
}

}  // namespace

long long ScanLineWindows(TextLineReader& reader, const FindPattern& pattern, OutputWriter* out,
                          std::string_view replacement, const LineHit& onHit) {
    LineRing window(pattern.LineCount());
    while (!window.full() && reader.ReadLine(window.Spare()))
        window.Push();
    if (window.size() == 0)
        return 0;

    long long i = 0;        // lines that have left the window
    long long written = 0;  // lines the output already accounts for
    long long found = 0;
    std::string next;
    const auto lineAt = [&window](std::size_t k) -> std::string_view { return window[k]; };
    for (bool first = true;; first = false) {
        if (!first) {
            if (!reader.ReadLine(next))
                break;
            ++i;
            if (out && i > written) {
                WriteLine(*out, window[0]);
                ++written;
            }
            window.DropFirst();
            std::swap(window.Spare(), next);
            window.Push();
        }
        if (pattern.MatchesWindow(window.size(), lineAt)) {
            ++found;
            onHit(i + 1, window[0]);
            if (out) {
                WriteLine(*out, replacement);
                written = i + static_cast<long long>(window.size());
            }
        }
    }
    if (out && found > 0) {
        for (std::size_t k = 0; k < window.size(); ++k) {
            if (i + static_cast<long long>(k) + 1 > written)
                WriteLine(*out, window[k]);
        }
    }
    return found;
}

}  // namespace quodex
