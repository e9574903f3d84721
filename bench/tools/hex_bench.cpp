// What the hex window does to a huge file when one byte near its end changes, step by step:
// open it, read its last 64 KiB, change one byte, save over the same file. Prints each step's
// time and the process's peak memory, which must not grow with the file.
//   hex_bench FILE [BYTES_FROM_END]      (default 100)
// The byte is flipped (all bits inverted), so the next run puts it back.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hex/byte_store.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int Fail(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return Fail("usage: hex_bench FILE [BYTES_FROM_END]");
    const std::string path = argv[1];
    const std::uint64_t fromEnd = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 100;

    auto start = Clock::now();
    quodex::Result<quodex::ByteStore> opened = quodex::ByteStore::Open(path);
    if (!opened)
        return Fail(opened.error());
    quodex::ByteStore& store = opened.value();
    const double openTime = SecondsSince(start);
    if (store.Size() < fromEnd + 1 || store.Size() < 64 * 1024)
        return Fail(path + ": too small");

    start = Clock::now();
    quodex::Result<std::vector<std::uint8_t>> tail =
        store.Read(store.Size() - 64 * 1024, 64 * 1024);
    if (!tail)
        return Fail(tail.error());
    const double readTime = SecondsSince(start);

    start = Clock::now();
    const std::uint64_t at = store.Size() - 1 - fromEnd;
    const std::uint8_t flipped = static_cast<std::uint8_t>(~tail.value()[64 * 1024 - 1 - fromEnd]);
    if (quodex::Status changed = store.Overwrite(at, std::span(&flipped, 1)); !changed)
        return Fail(changed.error());
    const double changeTime = SecondsSince(start);

    start = Clock::now();
    int reports = 0;
    quodex::Result<quodex::SaveOutcome> saved =
        store.SaveAs(path, [&](std::uint64_t, std::uint64_t) { return ++reports > 0; });
    if (!saved)
        return Fail(saved.error());
    const double saveTime = SecondsSince(start);

    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("%llu bytes, byte %llu flipped\n", static_cast<unsigned long long>(store.Size()),
                static_cast<unsigned long long>(at));
    std::printf("  %-32s %9.6f s\n", "open", openTime);
    std::printf("  %-32s %9.6f s\n", "read the last 64 KiB", readTime);
    std::printf("  %-32s %9.6f s\n", "change one byte", changeTime);
    std::printf("  %-32s %9.3f s  (%d progress reports)\n", "save over the same file", saveTime,
                reports);
    std::printf("  %-32s %9ld KiB\n", "peak RSS", usage.ru_maxrss);
    return 0;
}
