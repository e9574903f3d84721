// Writes a log-like file for the benchmarks: CR LF line ends, lines of 40 to 300 bytes,
// the same bytes for the same size every time.
//   gen_log PATH SIZE_IN_MB

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::uint64_t state = 0x9E3779B97F4A7C15ull;
std::uint64_t NextRandom() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

const char* const kLevels[] = {"INFO ", "DEBUG", "WARN ", "ERROR", "TRACE"};
const char kWords[] =
    "request completed session user cache miss hit timeout retry connection pool worker queue "
    "payload bytes latency shard replica commit rollback index scan table lock acquired released "
    "checkpoint flushed segment compaction upstream downstream handler routed accepted rejected ";

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_log PATH SIZE_IN_MB\n");
        return 2;
    }
    const std::uint64_t target = std::strtoull(argv[2], nullptr, 10) * 1024 * 1024;
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    static char buffer[1 << 20];
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);

    const std::size_t wordsLength = sizeof kWords - 1;
    std::uint64_t written = 0;
    std::uint64_t line = 0;
    std::string text;
    while (written < target) {
        ++line;
        std::size_t length = 40 + NextRandom() % 261;  // 40..300 bytes of text
        char head[96];
        int n = std::snprintf(
            head, sizeof head, "2026-12-%02u %02u:%02u:%02u.%03u %s [worker-%02u] #%llu ",
            static_cast<unsigned>(1 + line / 5000000 % 28),
            static_cast<unsigned>(line / 180000 % 24), static_cast<unsigned>(line / 3000 % 60),
            static_cast<unsigned>(line / 50 % 60), static_cast<unsigned>(NextRandom() % 1000),
            kLevels[NextRandom() % 5], static_cast<unsigned>(NextRandom() % 32),
            static_cast<unsigned long long>(line));
        text.assign(head, static_cast<std::size_t>(n));
        while (text.size() < length) {
            std::size_t start = NextRandom() % (wordsLength - 64);
            text.append(kWords + start, 32);
        }
        text.resize(length);
        text += "\r\n";
        std::fwrite(text.data(), 1, text.size(), out);
        written += text.size();
    }
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
