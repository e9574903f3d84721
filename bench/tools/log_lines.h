#pragma once

// The log-like lines of the benchmark data: a timestamp, a level, a worker and the line number,
// then words, 40 to 300 bytes in all, then CR LF. The same lines in the same order every run.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace quodex::bench {

class LogLines {
  public:
    std::uint64_t NextRandom() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }

    // Line number line into text. When phraseOdds is not 0, one line in phraseOdds (at random)
    // holds phrase right after its head; the head and the phrase are never cut.
    void Make(std::uint64_t line, std::string& text, std::uint64_t phraseOdds = 0,
              std::string_view phrase = {}) {
        static const char* const kLevels[] = {"INFO ", "DEBUG", "WARN ", "ERROR", "TRACE"};
        static const char kWords[] =
            "request completed session user cache miss hit timeout retry connection pool worker "
            "queue payload bytes latency shard replica commit rollback index scan table lock "
            "acquired released checkpoint flushed segment compaction upstream downstream handler "
            "routed accepted rejected ";
        const std::size_t length = 40 + NextRandom() % 261;
        char head[96];
        const int n = std::snprintf(
            head, sizeof head, "2026-12-%02u %02u:%02u:%02u.%03u %s [worker-%02u] #%llu ",
            static_cast<unsigned>(1 + line / 5000000 % 28),
            static_cast<unsigned>(line / 180000 % 24), static_cast<unsigned>(line / 3000 % 60),
            static_cast<unsigned>(line / 50 % 60), static_cast<unsigned>(NextRandom() % 1000),
            kLevels[NextRandom() % 5], static_cast<unsigned>(NextRandom() % 32),
            static_cast<unsigned long long>(line));
        text.assign(head, static_cast<std::size_t>(n));
        if (phraseOdds != 0 && NextRandom() % phraseOdds == 0)
            text += phrase;
        const std::size_t kept = std::max(length, text.size());
        while (text.size() < kept)
            text.append(kWords + NextRandom() % (sizeof kWords - 1 - 64), 32);
        text.resize(kept);
        text += "\r\n";
    }

  private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace quodex::bench
