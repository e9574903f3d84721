// Figures of the editor window on the real widgets (offscreen platform):
//   gui_bench FILE
// 1. opening FILE in blocks until the first block is shown (painted), keystrokes while its
//    lines are counted and after;
// 2. Next on a 50000-line block, from the command to the new block painted;
// 3. one keystroke (press, release, repaint) in a 50000-line block, beside the same keystroke
//    in a 10-line block: the difference is the work proportional to the block.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/command_registry.h"
#include "app/documents.h"
#include "app/file_dialogs.h"
#include "app/main_window.h"
#include "app/program_folder.h"
#include "app/status_panels.h"
#include "bench_window.h"
#include "editor/text_editor.h"
#include "options/options_holder.h"

namespace {

using quodex::bench::Median;
using quodex::bench::TimeKey;

std::vector<double> TypeAt(quodex::gui::TextEditor& editor, int line, int count) {
    editor.setCursorPosition(line, 0);
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        times.push_back(TimeKey(editor, Qt::Key_A, "a"));
        times.push_back(TimeKey(editor, Qt::Key_Backspace, QString()));
    }
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gui_bench FILE\n");
        return 2;
    }
    quodex::bench::PrepareBenchEnvironment("quodex-gui-bench");
    QApplication app(argc, argv);
    const std::string file = std::filesystem::absolute(argv[1]).string();

    quodex::Tfopts options(quodex::ProgramFolder());
    options.Controls() = quodex::OptionControls();  // the defaults: blocks of 50000 lines
    quodex::bench::BenchWindow bench(options);
    quodex::gui::TfQXEdit& window = bench.window;
    quodex::gui::TextEditor& editor = window.Editor();

    std::vector<double> opens;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        window.OpenDocument(file, false);
        editor.viewport()->repaint();
        opens.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (run < 2)
            window.Commands().Action("aclosefile")->trigger();
    }
    std::printf("open %s in blocks, first block shown: median %.1f ms (runs:", argv[1],
                Median(opens));
    for (double t : opens)
        std::printf(" %.1f", t);
    std::printf(")\n");

    // Keystrokes at once after the open, while the file's lines are counted on another thread,
    // and the same keystrokes once the count has ended.
    const double whileCounting = Median(TypeAt(editor, editor.lines() / 2, 100));
    const bool counting = window.Status().FilePositionText().contains("counting");
    QElapsedTimer waited;
    waited.start();
    while (window.Status().FilePositionText().contains("counting") && waited.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double afterCount = Median(TypeAt(editor, editor.lines() / 2, 100));
    std::printf(
        "keystroke in the middle of the block while the lines are counted: %.3f ms (%s); "
        "after the count (%s): %.3f ms\n",
        whileCounting, counting ? "count still running after them" : "COUNT ENDED DURING THEM",
        window.Status().FilePositionText().toUtf8().constData(), afterCount);
    window.Docs().Current()->SetChanged(false);
    window.Commands().Action("aclosefile")->trigger();
    window.OpenDocument(file, false);

    std::vector<double> nexts;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer timer;
        timer.start();
        window.Commands().Action("anext")->trigger();
        editor.viewport()->repaint();
        nexts.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::printf(
        "Next on a %d-line block, command to block shown: median %.1f ms (min %.1f, max "
        "%.1f)\n",
        editor.lines(), Median(nexts), *std::min_element(nexts.begin(), nexts.end()),
        *std::max_element(nexts.begin(), nexts.end()));

    // The same keystrokes in the 50000-line block and in a 200-line block that fills the
    // window as well: painting costs the same, so the difference is the block's share.
    auto measure = [&](const char* label) {
        const int lines = editor.lines();
        const bool wrapped = editor.wrapMode() != QsciScintilla::WrapNone;
        const double middle = Median(TypeAt(editor, lines / 2, 100));
        const double end = Median(TypeAt(editor, lines - 1, 100));
        window.Commands().Action("awordwrap")->trigger();
        QApplication::processEvents();
        const double toggled = Median(TypeAt(editor, lines / 2, 100));
        window.Commands().Action("awordwrap")->trigger();
        std::printf(
            "keystroke (press, release, paint) in a %s of %d lines: middle %.3f ms, end "
            "%.3f ms (word wrap %s), middle %.3f ms (word wrap %s)\n",
            label, lines, middle, end, wrapped ? "on" : "off", toggled, wrapped ? "off" : "on");
    };
    measure("block");
    // The first 200 lines of the same block, so that the lines painted are alike.
    std::string_view block = editor.Bytes();
    std::size_t cut = 0;
    for (int i = 0; i < 200; ++i)
        cut = block.find('\n', cut) + 1;
    const std::string small(block.substr(0, cut));
    window.NewDocument();
    editor.LoadBytes(small);
    measure("new document");
    window.Docs().Current()->SetChanged(false);
    return 0;
}
