// Writes a folder tree of log-like files for the find-in-files benchmark: FILES files of about
// the same size, SIZE_IN_MB in all, spread over five folders each with an inner folder; CR LF
// line ends, lines of 40 to 300 bytes, and about three lines per file holding the phrase
// "quota exceeded for tenant". The same bytes for the same arguments every time.
//   gen_tree FOLDER FILES SIZE_IN_MB

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "log_lines.h"

namespace {

quodex::bench::LogLines lines;
const char kPhrase[] = "quota exceeded for tenant";

bool WriteLogFile(const std::string& path, std::uint64_t size, std::uint64_t& line) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::perror(path.c_str());
        return false;
    }
    static char buffer[1 << 20];
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
    // Lines average 190 bytes: three phrases a file on average.
    const std::uint64_t phraseOdds = size / 190 / 3 + 1;
    std::string text;
    for (std::uint64_t written = 0; written < size;) {
        lines.Make(++line, text, phraseOdds, kPhrase);
        std::fwrite(text.data(), 1, text.size(), out);
        written += text.size();
    }
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: gen_tree FOLDER FILES SIZE_IN_MB\n");
        return 2;
    }
    const std::string root = argv[1];
    const int files = std::atoi(argv[2]);
    const std::uint64_t total = std::strtoull(argv[3], nullptr, 10) << 20;
    if (files <= 0) {
        std::fprintf(stderr, "gen_tree: FILES must be at least 1\n");
        return 2;
    }
    const std::uint64_t size = total / static_cast<std::uint64_t>(files);
    ::mkdir(root.c_str(), 0755);
    std::uint64_t line = 0;
    for (int i = 0; i < files; ++i) {
        std::string folder = root + "/part" + std::to_string(i % 5);
        ::mkdir(folder.c_str(), 0755);
        if (i / 5 % 2 == 1) {
            folder += "/inner";
            ::mkdir(folder.c_str(), 0755);
        }
        char name[32];
        std::snprintf(name, sizeof name, "/app-%04d.log", i);
        if (!WriteLogFile(folder + name, size, line))
            return 1;
    }
    return 0;
}
