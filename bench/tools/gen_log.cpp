// Writes a log-like file for the benchmarks: CR LF line ends (LF with "lf"), lines of 40 to 300
// bytes, the same bytes for the same size every time.
//   gen_log PATH SIZE_IN_MB [lf]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "log_lines.h"

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "lf")) {
        std::fprintf(stderr, "usage: gen_log PATH SIZE_IN_MB [lf]\n");
        return 2;
    }
    const bool lf = argc == 4;
    const std::uint64_t target = std::strtoull(argv[2], nullptr, 10) * 1024 * 1024;
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    static char buffer[1 << 20];
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);

    quodex::bench::LogLines lines;
    std::uint64_t written = 0;
    std::uint64_t line = 0;
    std::string text;
    while (written < target) {
        lines.Make(++line, text);
        if (lf)
            text.erase(text.size() - 2, 1);
        std::fwrite(text.data(), 1, text.size(), out);
        written += text.size();
    }
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
