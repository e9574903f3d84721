// Writes a comma-delimited data file for the benchmarks: records of 10 fields (numbers, codes
// and words of 1 to 16 bytes), CR LF line ends, the same bytes for the same size every time.
//   gen_fields PATH SIZE_IN_MB

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::uint64_t state = 0x2545F4914F6CDD1Dull;
std::uint64_t NextRandom() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_fields PATH SIZE_IN_MB\n");
        return 2;
    }
    const std::uint64_t target = std::strtoull(argv[2], nullptr, 10) << 20;
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::string line;
    std::uint64_t written = 0;
    for (std::uint64_t record = 1; written < target; ++record) {
        line = std::to_string(record);
        for (int field = 1; field < 10; ++field) {
            line += ',';
            const std::uint64_t r = NextRandom();
            const int length = 1 + static_cast<int>(r % 16);
            for (int i = 0; i < length; ++i)
                line += kLetters[(r >> (8 + i * 3)) % (sizeof kLetters - 1)];
        }
        line += "\r\n";
        if (std::fwrite(line.data(), 1, line.size(), out) != line.size()) {
            std::perror(argv[1]);
            return 1;
        }
        written += line.size();
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
