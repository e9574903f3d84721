// The background line count of a file, timed by the caller: starts the count the window starts
// when a document opens in blocks, waits for its end, prints the total and the line starts it
// learnt.
//   count_bench FILE [crlf|lf]
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/background_line_count.h"
#include "engine/line_reader.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: count_bench FILE [crlf|lf]\n", stderr);
        return 2;
    }
    const quodex::LineRule rule{
        argc > 2 && std::string(argv[2]) == "lf" ? quodex::LineEnds::Lf : quodex::LineEnds::CrLf,
        false};
    quodex::LineReader probe;
    if (auto error = probe.Open(argv[1], rule)) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 1;
    }
    quodex::BackgroundLineCount count(argv[1], rule, probe.Identity());
    quodex::BackgroundLineCount::Progress now;
    while ((now = count.Now()).state == quodex::BackgroundLineCount::State::Counting)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (now.state != quodex::BackgroundLineCount::State::Done) {
        std::fputs("count not done\n", stderr);
        return 1;
    }
    std::printf("%lld lines, %zu line starts learnt\n", static_cast<long long>(now.lines),
                count.Learnt().Size());
    return 0;
}
