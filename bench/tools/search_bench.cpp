// Time of one search through a block of 50000 log lines that holds no match (the whole block is
// scanned), for each engine and case rule; and of a replace-all that changes every line.
//   search_bench [LOG_FILE]   (default: generated lines)

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "search/plain_search.h"
#include "search/regex_search.h"
#include "search/search_replace.h"

namespace {

using namespace quodex;

std::vector<std::string> SampleLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < 50000; ++i) {
        lines.push_back("2026-12-14 14:20:16.123 INFO  [worker-" + std::to_string(i % 32) + "] #" +
                        std::to_string(i) +
                        " request completed session user cache miss latency shard replica "
                        "commit checkpoint flushed segment compaction upstream handler routed");
    }
    return lines;
}

// The smallest of seven runs, in milliseconds, as the slower ones also carry scheduling noise and
// cold caches. The start value of 1e9 gives way to any run shorter than that.
template <typename F>
double BestMs(F f) {
    double best = 1e9;
    for (int i = 0; i < 7; ++i) {
        auto a = std::chrono::steady_clock::now();
        f();
        auto b = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(b - a).count());
    }
    return best;
}

// The text and the request are built outside the timed call, so only SearchReplace is measured.
void Measure(const char* label, SearchEngine& engine, const std::string& pattern, bool matchCase,
             bool wholeWord, const std::vector<std::string>& lines) {
    LinesText text(lines);
    SearchRequest r;
    r.pattern = pattern;
    r.options.entireScope = true;
    r.options.matchCase = matchCase;
    r.options.wholeWord = wholeWord;
    double ms = BestMs([&] {
        auto out = SearchReplace(text, engine, r);
        if (!out.ok() || out.value().count != 0)
            std::puts("unexpected match");
    });
    std::printf("%-44s %7.2f ms\n", label, ms);
}

}  // namespace

int main() {
    const std::vector<std::string> lines = SampleLines();
    std::size_t bytes = 0;
    // Two more bytes per line stand for the CR LF that the strings leave out.
    for (const auto& l : lines)
        bytes += l.size() + 2;
    std::printf("50000 lines, %.1f MB, no match anywhere\n", static_cast<double>(bytes) / 1e6);

    PlainSearch plain;
    RegexSearch regex;
    Measure("plain, match case", plain, "zebra", true, false, lines);
    Measure("plain, any case", plain, "Zebra", false, false, lines);
    // Each line ends in "routed", so the first six characters match there and only the "2" fails.
    Measure("plain, any case, whole words", plain, "routed2", false, true, lines);
    // Matches "zebra1" or "zera1", but the sample lines hold no z at all.
    Measure("regex, match case", regex, "zeb?ra\\d+", true, false, lines);
    Measure("regex, any case", regex, "zeb?ra\\d+", false, false, lines);

    LinesText text(lines);
    SearchRequest r;
    r.pattern = "INFO";
    r.replacement = "info";
    r.options.entireScope = r.options.replace = r.options.replaceAll = true;
    r.options.matchCase = true;
    double ms = BestMs([&] {
        // Each run needs fresh lines: after one replace-all they hold "info", which "INFO" no
        // longer matches with matchCase on, so later runs would time a search without
        // replacements.
        text.lines = lines;
        (void)SearchReplace(text, plain, r);
    });
    std::printf("%-44s %7.2f ms (incl. copying the block)\n", "replace all, one per line", ms);
    return 0;
}
