// Times the sort commands over a block of lines under the user's locale, to check that a block
// of the default size sorts well under a second.
//   sort_bench [LINES]   (default 50000)
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "datatools/text_sort.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    long count = argc > 1 ? std::atol(argv[1]) : 50000;
    std::mt19937 random(42);
    std::string text;
    for (long i = 0; i < count; ++i) {
        // Log-like lines of mixed case with many duplicates.
        text += (random() % 2 ? "Host-" : "host-") + std::to_string(random() % (count / 2 + 1)) +
                " request /path/" + std::to_string(random() % 1000) + "\r\n";
    }
    const char* collate = std::setlocale(LC_COLLATE, nullptr);
    for (auto [name, action] : {std::pair{"SortAsc", quodex::SortAction::SortAsc},
                                std::pair{"SortDescRmDup", quodex::SortAction::SortDescRmDup}}) {
        auto start = std::chrono::steady_clock::now();
        std::string sorted = quodex::SortText(text, action);
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        std::printf("%s of %ld lines (%zu bytes, LC_COLLATE=%s): %.1f ms, %zu bytes out\n", name,
                    count, text.size(), collate, ms, sorted.size());
    }
    return 0;
}
