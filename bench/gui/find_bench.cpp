// Figures of find through the blocks of a large document and of Goto Line behind the read
// position, on the real window (offscreen platform):
//   find_bench FILE NEEDLE
// 1. Find of NEEDLE (match case, as grep -F) from the first block, opened for reading, to the
//    block holding it shown with the match selected;
// 2. the same without match case, and with match case in edit mode (every line passed is
//    written through to the output);
// 3. Goto Line to the middle of the file from the first block, and the same after a Goto Line
//    to the last line (the end of the input reached): the difference is the cost of reading
//    the file again.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_registry.h"
#include "app/main_window.h"
#include "app/program_folder.h"
#include "bench_window.h"
#include "editor/text_editor.h"
#include "options/options_holder.h"
#include "search/search_commands.h"

namespace {

using quodex::bench::Median;

template <typename Step>
std::vector<double> Time(int runs, const Step& step) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (!step(run))
            break;
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return times;
}

void Print(const char* label, const std::vector<double>& times) {
    std::printf("%-58s median %9.1f ms (runs:", label, times.empty() ? 0.0 : Median(times));
    for (double t : times)
        std::printf(" %.1f", t);
    std::printf(")\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: find_bench FILE NEEDLE\n");
        return 2;
    }
    quodex::bench::PrepareBenchEnvironment("quodex-find-bench");
    QApplication app(argc, argv);
    const std::string file = std::filesystem::absolute(argv[1]).string();
    const std::string needle = argv[2];

    quodex::Tfopts options(quodex::ProgramFolder());
    options.Controls() = quodex::OptionControls();  // the defaults: blocks of 50000 lines
    quodex::bench::BenchWindow bench(options);
    quodex::gui::TfQXEdit& window = bench.window;
    auto& search = *window.findChild<quodex::gui::SearchCommands*>("searchCommands");
    auto reopen = [&] {
        window.Commands().Action("aclosefile")->trigger();
        window.OpenDocument(file, false);
    };
    window.OpenDocument(file, false);

    for (bool matchCase : {true, false}) {
        auto times = Time(3, [&](int) {
            reopen();
            search.Settings().searchText = needle;
            search.Settings().matchCase = matchCase;
            search.Run().searchFromCaret = false;
            search.RunSearch(false, false);
            window.Editor().viewport()->repaint();
            return window.Editor().hasSelectedText();
        });
        const std::string label = std::string("Find, read mode, ") +
                                  (matchCase ? "match case" : "any case") + ", to the match";
        Print(label.c_str(), times);
    }
    {
        // In edit mode every line passed is written through to the output as well.
        auto times = Time(3, [&](int) {
            window.Commands().Action("aclosefile")->trigger();
            window.OpenDocument(file, true);
            search.Settings().searchText = needle;
            search.Settings().matchCase = true;
            search.Run().searchFromCaret = false;
            search.RunSearch(false, false);
            window.Editor().viewport()->repaint();
            return window.Editor().hasSelectedText();
        });
        Print("Find, edit mode, match case, to the match", times);
        window.Commands().Action("aclosefile")->trigger();
        window.OpenDocument(file, false);
    }

    // The file's line count, from reading it to its end once.
    reopen();
    while (!window.Docs().Current()->EndOfFile())
        window.Commands().Action("anext")->trigger();
    const long long total = window.Docs().Current()->TotalLine().get();
    const std::string middle = std::to_string(total / 2);
    Print("Goto Line to the middle, from the first block", Time(3, [&](int) {
              reopen();
              window.GotoLineNumber(middle);
              return true;
          }));
    std::vector<double> behind;
    for (int run = 0; run < 3; ++run) {
        reopen();
        window.GotoLineNumber(std::to_string(total));
        QElapsedTimer timer;
        timer.start();
        window.GotoLineNumber(middle);
        behind.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    Print("Goto Line to the middle, after Goto Line to the end", behind);
    std::printf("(%lld lines; the shown block starts at line %lld)\n", total,
                static_cast<long long>(window.Docs().Current()->StartLine().get() + 1));
    window.Docs().Current()->SetChanged(false);
    return 0;
}
